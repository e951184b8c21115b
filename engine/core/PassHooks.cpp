#include "engine/core/PassHooks.h"

#include "engine/core/Component.h"

namespace engine {

#if defined(__GNUC__) && !defined(__clang__)
// GCC can name the function a virtual call on an object would reach (a bound member function
// pointer converted to a plain one); comparing it with Component's own says whether the hook
// is overridden. Two identical empty bodies folded together compare equal, which is as good.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// At -O1 with the sanitizers GCC loses track of the loop counter inside the bound-pointer
// extension and warns that it may be uninitialised; it is not.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
namespace {
using Plain = void (*)(Component*);
using Hook = void (Component::*)();
constexpr Hook HOOKS[PASS_HOOK_COUNT] = {&Component::OnPhysicsStep, &Component::OnFrame, &Component::OnLateFrame};
}  // namespace

uint8_t OverriddenPassHooks(Component& component) {
  static Component base;
  uint8_t bits = 0;
  for (int h = 0; h < PASS_HOOK_COUNT; ++h)
    if ((Plain)(component.*HOOKS[h]) != (Plain)(base.*HOOKS[h])) bits |= 1u << h;  // the extension's own syntax
  return bits;
}
#pragma GCC diagnostic pop
#else
uint8_t OverriddenPassHooks(Component&) { return (1u << PASS_HOOK_COUNT) - 1; }
#endif

}  // namespace engine
