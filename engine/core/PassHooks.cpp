#include "engine/core/PassHooks.h"

#include "engine/core/Component.h"

namespace engine {

#if defined(__GNUC__) && !defined(__clang__)
// GCC can name the function a virtual call on an object would reach (a bound member function
// pointer converted to a plain one); comparing it with Component's own says whether the hook
// is overridden. Two identical empty bodies folded together compare equal, which is as good.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
namespace {
using Plain = void (*)(Component*);

// Each hook is compared on its own: a loop over a table of member pointers was miscompiled at
// -O1 with the sanitizers (the counter ran past the table).
template <void (Component::*Hook)()>
bool Overrides(Component& component, Component& base) {
  return (Plain)(component.*Hook) != (Plain)(base.*Hook);  // the extension's own syntax
}
}  // namespace

uint8_t OverriddenPassHooks(Component& component) {
  static Component base;
  uint8_t bits = 0;
  if (Overrides<&Component::OnPhysicsStep>(component, base)) bits |= 1u << PASS_PHYSICS_STEP;
  if (Overrides<&Component::OnFrame>(component, base)) bits |= 1u << PASS_FRAME;
  if (Overrides<&Component::OnLateFrame>(component, base)) bits |= 1u << PASS_LATE_FRAME;
  return bits;
}
#pragma GCC diagnostic pop
#else
uint8_t OverriddenPassHooks(Component&) { return (1u << PASS_HOOK_COUNT) - 1; }
#endif

}  // namespace engine
