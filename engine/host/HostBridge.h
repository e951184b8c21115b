// The narrow bridge to the host application around the game: the game calls a host method by
// name with one text argument, and the host answers with one of three messages (with one text)
// to the game's receiver. On the desktop the host answers locally; tests use a scripted host.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The three messages the host sends back: callMsg (success), callFail, callChannel.
enum class HostMessageKind { CALL_MSG, CALL_FAIL, CALL_CHANNEL };
// "callMsg", "callFail", "callChannel": the receiver's method names.
std::string_view HostMessageName(HostMessageKind kind);

struct HostMessage {
  HostMessageKind kind = HostMessageKind::CALL_MSG;
  std::string payload;
  bool operator==(const HostMessage&) const = default;
};

using HostReceiver = std::function<void(const HostMessage&)>;

// A host call that failed; it propagates to the screen that made the call.
class HostCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // Calls the host method `name` with `argument` (empty when there is none). Throws
  // HostCallError when the call fails.
  virtual void CallHostMethod(const std::string& name, const std::string& argument) = 0;

  // The one persistent receiver of the host's messages (a later one replaces it).
  void SetReceiver(HostReceiver receiver) { receiver_ = std::move(receiver); }
  bool HasReceiver() const { return static_cast<bool>(receiver_); }

  // A message from the host. It is queued and reaches the receiver in DeliverMessages(),
  // which the main loop calls between frames, so receivers run on the game loop.
  void PostMessage(HostMessageKind kind, std::string payload);
  // Hands the messages queued so far to the receiver, oldest first, and answers how many.
  // Messages posted while delivering wait for the next call; without a receiver they wait.
  int DeliverMessages();
  size_t PendingMessageCount() const { return queue_.size(); }

 protected:
  // Runs at the start of every delivery: a host that answers late posts what is due here.
  virtual void BeforeDelivery() {}

 public:

  // The bridge the game uses; a DesktopHost until replaced.
  static HostBridge& Instance();
  static void SetInstance(std::unique_ptr<HostBridge> host);

 private:
  HostReceiver receiver_;
  std::vector<HostMessage> queue_;
};

}  // namespace engine
