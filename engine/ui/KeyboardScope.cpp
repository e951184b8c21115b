/*
 * Registers a scope with the keyboard navigation when enabled and withdraws it when disabled.
 */
#include "engine/ui/KeyboardScope.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void KeyboardScope::OnEnable() { UiSystem::Of(world()).navigation().AddScope(*this); }

void KeyboardScope::OnDisable() { UiSystem::Of(world()).navigation().RemoveScope(*this); }

}  // namespace engine
