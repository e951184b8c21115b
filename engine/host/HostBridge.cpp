/*
 * Holds the one current host and passes its queued messages to the receiver in posting order. A
 * DesktopHost is made on first use if none was set.
 */
#include "engine/host/HostBridge.h"

#include "engine/host/DesktopHost.h"

namespace engine {
namespace {
std::unique_ptr<HostBridge>& Current() {
  static std::unique_ptr<HostBridge> host = std::make_unique<DesktopHost>();
  return host;
}
}  // namespace

std::string_view HostMessageName(HostMessageKind kind) {
  switch (kind) {
    case HostMessageKind::CALL_MSG: return "callMsg";
    case HostMessageKind::CALL_FAIL: return "callFail";
    case HostMessageKind::CALL_CHANNEL: return "callChannel";
  }
  return "";
}

void HostBridge::PostMessage(HostMessageKind kind, std::string payload) {
  queue_.push_back({kind, std::move(payload)});
}

int HostBridge::DeliverMessages() {
  BeforeDelivery();
  // Without a receiver the messages stay queued for a later delivery.
  if (!receiver_ || queue_.empty()) return 0;
  std::vector<HostMessage> batch;
  // The queue is emptied before receivers run, so messages they post go into a fresh queue and
  // cannot disturb this loop.
  batch.swap(queue_);
  int delivered = 0;
  for (size_t i = 0; i < batch.size(); ++i) {
    if (!receiver_) {
      // The receiver went away during delivery: keep the rest, in order, before newer ones.
      queue_.insert(queue_.begin(), batch.begin() + static_cast<std::ptrdiff_t>(i), batch.end());
      break;
    }
    HostReceiver receiver = receiver_;  // a receiver may replace itself while it runs
    receiver(batch[i]);
    ++delivered;
  }
  return delivered;
}

HostBridge& HostBridge::Instance() { return *Current(); }

void HostBridge::SetInstance(std::unique_ptr<HostBridge> host) {
  // Null brings back a DesktopHost. The previous host is destroyed, so references taken from
  // Instance() must not be kept across this call.
  Current() = host ? std::move(host) : std::make_unique<DesktopHost>();
}

}  // namespace engine
