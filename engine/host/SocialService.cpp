/*
 * Keeps the one installed game service in a function-local static, created on first use and never
 * left null, so Instance() can dereference it unchecked.
 */
#include "engine/host/SocialService.h"

namespace engine {
namespace {
std::unique_ptr<SocialService>& Current() {
  static std::unique_ptr<SocialService> service = std::make_unique<SocialService>();
  return service;
}
}  // namespace

SocialService& SocialService::Instance() { return *Current(); }

void SocialService::SetInstance(std::unique_ptr<SocialService> service) {
  Current() = service ? std::move(service) : std::make_unique<SocialService>();
}

}  // namespace engine
