/*
 * Plays a scripted host: a call is recorded, may throw, and otherwise posts its scripted answer or
 * parks it in late_. BeforeDelivery counts parked answers down as a delivery begins and moves
 * those now due into the bridge's queue.
 */
#include "engine/host/FakeHost.h"

#include <algorithm>

namespace engine {

void FakeHost::CallHostMethod(const std::string& name, const std::string& argument) {
  calls_.push_back({name, argument});
  // The call is recorded before the throw, so CallCount includes failed calls.
  if (failing_.count(name)) throw HostCallError("Host call " + name + "(" + argument + ") failed");
  if (auto next = nextAnswers_.find(name); next != nextAnswers_.end() && !next->second.empty()) {
    Scripted answer = std::move(next->second.front());
    // A one-shot answer is used up by its call. With one of these and a standing answer, the first
    // call gets the one-shot and later calls the standing one.
    next->second.pop_front();
    Answer(answer);
  } else if (auto standing = standingAnswers_.find(name); standing != standingAnswers_.end()) {
    PostMessage(standing->second.kind, standing->second.payload);
  }
}

int FakeHost::CallCount(const std::string& name) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.name == name; }));
}

void FakeHost::AnswerNextCall(const std::string& method, HostMessageKind kind, std::string payload, int lateBy,
                              int times) {
  nextAnswers_[method].push_back({{kind, std::move(payload)}, lateBy, times});
}

void FakeHost::Answer(const Scripted& answer) {
  for (int i = 0; i < answer.times; ++i) {
    if (answer.lateBy > 0) late_.push_back({answer.message, answer.lateBy});
    else PostMessage(answer.message.kind, answer.message.payload);
  }
}

void FakeHost::BeforeDelivery() {
  // Answers not yet due are collected in their old order, so those that fall due together are
  // posted in the order they were parked.
  std::vector<Late> waiting;
  for (Late& l : late_) {
    if (--l.deliveriesLeft <= 0) PostMessage(l.message.kind, std::move(l.message.payload));
    else waiting.push_back(std::move(l));
  }
  late_.swap(waiting);
}

void FakeHost::AlwaysAnswer(const std::string& method, HostMessageKind kind, std::string payload) {
  standingAnswers_[method] = {kind, std::move(payload)};
}

// Recorded calls and messages already posted to the bridge's queue are kept.
void FakeHost::ClearScript() {
  nextAnswers_.clear();
  standingAnswers_.clear();
  failing_.clear();
  late_.clear();
}

}  // namespace engine
