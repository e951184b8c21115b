/*
 * Sends requests to the host and keeps their callbacks where the answers arrive. The Control
 * overloads fill in defaults and end in one of two functions, one for video and plain calls, one
 * for channel requests. Both log first, store a callback in the ClientIdeMessage instance if there
 * is one to keep, and then call the host.
 */
#include "game/services/ClientIdeSystem.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "game/services/ClientIdeMessage.h"

namespace veloria {

namespace {
// Both names count, because the Test prefix is already part of the name when this is asked.
bool IsVideo(const std::string& name) { return name == ClientIde::Video || name == ClientIde::TestVideo; }
std::string Described(const std::string& name, const std::string& parameter) { return name + "(" + parameter + ")"; }
}  // namespace

void ClientIdeSystem::ClientCell(const std::string& name, const std::string& parameter) {
  engine::HostBridge::Instance().CallHostMethod(name, parameter);
}

void ClientIdeSystem::IS_UNITY_CLIENT(const std::string& name, const std::string& parameter, VideoCallback callback) {
  engine::Log::Info("Host: " + Described(name, parameter));
  ClientIdeMessage* receiver = ClientIdeMessage::Instance;
  // Stored before the call, since the host may answer during it. For any other method, or without
  // a receiver, the callback is dropped uncalled.
  if (IsVideo(name) && receiver) receiver->Action = std::move(callback);
  try {
    ClientCell(name, parameter);
  } catch (const std::exception& e) {
    engine::Log::Warning("Host call " + Described(name, parameter) + " failed: " + e.what());
    // The pending video is this one: answering it "not watched" grants nothing and lets the
    // screen that asked put its offer back.
    if (IsVideo(name) && receiver) receiver->AnswerVideo(false);
  }
}

void ClientIdeSystem::IS_UNITY_CLIENT_CHANNEL(const std::string& name, const std::string& parameter,
                                              ChannelCallback callback) {
  engine::Log::Info("Host: " + Described(name, parameter));
  ClientIdeMessage* receiver = ClientIdeMessage::Instance;
  // There is one slot, so a newer channel request replaces an unanswered one, whose callback then
  // never runs.
  if (receiver) receiver->ActionCh = std::move(callback);
  try {
    ClientCell(name, parameter);
  } catch (const std::exception& e) {
    engine::Log::Warning("Host call " + Described(name, parameter) + " failed: " + e.what() +
                         "; answered with the stored channel configuration");
    // An answer that arrived before the throw has already emptied the slot, so the same callback
    // is not run twice.
    if (receiver) receiver->AnswerChannel();
  }
}

void ClientIdeSystem::Control(const std::string& name) { Control(name, "", false, VideoCallback{}); }

void ClientIdeSystem::Control(const std::string& name, ChannelCallback callback) {
  IS_UNITY_CLIENT_CHANNEL(name, "", std::move(callback));
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, ChannelCallback callback) {
  IS_UNITY_CLIENT_CHANNEL(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, VideoCallback callback) {
  Control(name, parameter, false, std::move(callback));
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, bool test,
                              VideoCallback callback) {
  // Control("ADShowVideo", "x", true, cb) calls TestADShowVideo with "x" and leaves cb pending if
  // a receiver exists.
  IS_UNITY_CLIENT(test ? "Test" + name : name, parameter, std::move(callback));
}

// With a video method the empty callback still takes the slot, discarding an earlier pending one.
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, bool test) {
  Control(name, parameter, test, VideoCallback{});
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter) {
  Control(name, parameter, false, VideoCallback{});
}

void ClientIdeSystem::Control(const std::string& name, bool test) { Control(name, "", test, VideoCallback{}); }

}  // namespace veloria
