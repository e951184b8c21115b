// The phone platform's game service (sign-in, leaderboards) and the app store page the rate
// prompt would open. The desktop has neither: the default service is inactive and has no
// store link, so nothing that needs them is ever offered. Tests install a scripted one.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SocialService {
 public:
  virtual ~SocialService() = default;

  // A game service exists on this platform.
  virtual bool IsActive() const { return false; }
  virtual bool IsSignedIn() const { return false; }
  // Asks the service to sign the local player in; the answer comes later, on the game loop.
  // Without a service the answer is "not signed in".
  virtual void Authenticate(std::function<void(bool signedIn)> answer) {
    if (answer) answer(false);
  }
  // The game's own page in the platform's app store; empty when there is no store.
  virtual std::string StoreLink() const { return ""; }
  // Opens a url with the platform; false when it cannot.
  virtual bool OpenUrl(const std::string& url) { return false; }

  static SocialService& Instance();
  // Null puts back the desktop's (inactive) service.
  static void SetInstance(std::unique_ptr<SocialService> service);
};

}  // namespace engine
