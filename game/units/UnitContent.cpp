/*
 * Fills the caller's registry in a fixed order: the health bar template first, then the effect,
 * unit and spell folders.
 */
#include "game/units/UnitContent.h"

#include "game/items/SpellTemplates.h"
#include "game/units/EffectTemplates.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

void LoadUnitContent(engine::TemplateRegistry& registry) {
  EffectTemplates::RegisterHealthBar(registry);
  EffectTemplates::LoadFolder(registry);
  UnitTemplates::LoadFolder(registry);
  SpellTemplates::LoadFolder(registry);
}

}  // namespace veloria
