// The game's calls into the host: a host method by name with one text. A host call never
// throws into the game: a failed video request is answered "not watched", a failed channel
// request is answered with the configuration stored so far, anything else is only logged.
#pragma once

#include <functional>
#include <string>

#include "game/services/ClientIde.h"

namespace veloria {

class ClientIdeSystem {
 public:
  using VideoCallback = std::function<void(bool)>;
  using ChannelCallback = std::function<void(const ChannelObj&)>;

  // The call itself; a failure of the host propagates (the callers below catch it).
  static void ClientCell(const std::string& name, const std::string& parameter = "");
  // Logs the call; a video request's callback becomes the one pending (replacing any earlier).
  static void IS_UNITY_CLIENT(const std::string& name, const std::string& parameter, VideoCallback callback);
  // Logs the call; the callback becomes the pending channel request.
  static void IS_UNITY_CLIENT_CHANNEL(const std::string& name, const std::string& parameter, ChannelCallback callback);

  // `test` calls the "Test" variant of the method; a missing parameter is the empty text.
  static void Control(const std::string& name);
  static void Control(const std::string& name, ChannelCallback callback);
  static void Control(const std::string& name, const std::string& parameter, ChannelCallback callback);
  static void Control(const std::string& name, const std::string& parameter, VideoCallback callback);
  static void Control(const std::string& name, const std::string& parameter, bool test, VideoCallback callback);
  static void Control(const std::string& name, const std::string& parameter, bool test);
  static void Control(const std::string& name, const std::string& parameter);
  static void Control(const std::string& name, bool test);
  // Without this a literal parameter would pick the `test` overload (pointer to bool).
  static void Control(const std::string& name, const char* parameter) { Control(name, std::string(parameter)); }
};

}  // namespace veloria
