#include "engine/host/FakeHost.h"

#include <algorithm>

namespace engine {

void FakeHost::CallHostMethod(const std::string& name, const std::string& argument) {
  calls_.push_back({name, argument});
  if (failing_.count(name)) throw HostCallError("Host call " + name + "(" + argument + ") failed");
  if (auto next = nextAnswers_.find(name); next != nextAnswers_.end() && !next->second.empty()) {
    HostMessage answer = std::move(next->second.front());
    next->second.pop_front();
    PostMessage(answer.kind, std::move(answer.payload));
  } else if (auto standing = standingAnswers_.find(name); standing != standingAnswers_.end()) {
    PostMessage(standing->second.kind, standing->second.payload);
  }
}

int FakeHost::CallCount(const std::string& name) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.name == name; }));
}

void FakeHost::AnswerNextCall(const std::string& method, HostMessageKind kind, std::string payload) {
  nextAnswers_[method].push_back({kind, std::move(payload)});
}

void FakeHost::AlwaysAnswer(const std::string& method, HostMessageKind kind, std::string payload) {
  standingAnswers_[method] = {kind, std::move(payload)};
}

void FakeHost::ClearScript() {
  nextAnswers_.clear();
  standingAnswers_.clear();
  failing_.clear();
}

}  // namespace engine
