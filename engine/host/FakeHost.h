// A host for tests: records every call and answers as scripted, the way a phone host would:
// at the next delivery, some deliveries late, twice for one call, with a failure, or never
// (a call with no script). Its answers go through the bridge's queue like real ones.
#pragma once

#include <map>
#include <set>
#include <deque>

#include "engine/host/HostBridge.h"

namespace engine {

struct HostCall {
  std::string name;
  std::string argument;
  bool operator==(const HostCall&) const = default;
};

class FakeHost : public HostBridge {
 public:
  // Records the call; throws HostCallError for a method told to fail; queues the scripted
  // answer for the method, if any (one-shot answers first, in order, then the standing one).
  void CallHostMethod(const std::string& name, const std::string& argument) override;

  const std::vector<HostCall>& calls() const { return calls_; }
  // How many calls went to `name`.
  int CallCount(const std::string& name) const;
  void ClearCalls() { calls_.clear(); }

  // The next call of `method` is answered with this message (several queue up in order).
  // `lateBy` deliveries pass before it arrives; `times` sends it that often (a host that
  // answers one request twice).
  void AnswerNextCall(const std::string& method, HostMessageKind kind, std::string payload, int lateBy = 0,
                      int times = 1);
  // Every call of `method` without a one-shot answer is answered with this message.
  void AlwaysAnswer(const std::string& method, HostMessageKind kind, std::string payload);
  void FailCallsTo(const std::string& method) { failing_.insert(method); }
  void ClearScript();

  // A message the host sends without being asked (e.g. its channel configuration).
  void Send(HostMessageKind kind, std::string payload) { PostMessage(kind, std::move(payload)); }
  // Answers still held back by a late host.
  size_t LateAnswerCount() const { return late_.size(); }

 protected:
  void BeforeDelivery() override;

 private:
  struct Scripted {
    HostMessage message;
    int lateBy = 0;
    int times = 1;
  };
  struct Late {
    HostMessage message;
    int deliveriesLeft = 0;
  };
  void Answer(const Scripted& answer);
  std::vector<Late> late_;
  std::vector<HostCall> calls_;
  std::map<std::string, std::deque<Scripted>> nextAnswers_;
  std::map<std::string, HostMessage> standingAnswers_;
  std::set<std::string> failing_;
};

}  // namespace engine
