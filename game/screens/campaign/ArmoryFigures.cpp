#include "game/screens/campaign/ArmoryFigures.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/anim/SkeletonRenderer.h"
#include "game/units/Archer.h"
#include "game/units/AssetCache.h"
#include "game/units/RigSkeleton.h"
#include "game/units/Unit.h"

namespace veloria {

ArmoryMenu::Figure MakeArmoryFigure(engine::World& world, engine::SceneObject& hiddenUnits, const ArmoryFigureLook& look) {
  ArmoryMenu::Figure figure;
  figure.family = look.family;
  const engine::Template* prefab = AssetCache::GetUnitPrefabForArmory(look.unit);
  if (!prefab) {
    engine::Log::Warning(std::string("armory: no unit template \"") + look.unit + "\"");
    return figure;
  }
  // Under an inactive holder the unit never starts: it only lends its rules for equipment.
  engine::SceneObject& unitObject = world.Instantiate(*prefab, &hiddenUnits);
  Unit* unit = unitObject.GetComponent<Unit>();
  auto* rig = unitObject.GetComponentInChildren<RigSkeleton>(true);
  if (!unit || !rig || !rig->runtime) return figure;
  if (look.castleArcher)
    if (auto* archer = dynamic_cast<Archer*>(unit)) archer->isCastleArcher = true;

  engine::SceneObject& o = world.CreateObject(std::string("Figure") + look.unit + (look.castleArcher ? "Castle" : ""));
  o.SetPosition({look.position.x, look.position.y, 0});
  // The template's own figure scale (a giant's rig is drawn larger) times the screen's.
  const float scale = look.scale * rig->object().localScale().y;
  RigSkeleton& shown = RigSkeleton::AddTo(o, rig->runtime->skeleton().sharedData());
  // In front of the screen's canvas (order 0), which draws the ground they stand on.
  shown.SetSortingLayer("UI");
  if (auto* renderer = o.GetComponent<engine::SkeletonRenderer>()) renderer->sortingOrder = 1;
  shown.SetTeamColours(true);
  // The menus run with the clock stopped: the figures breathe on real time.
  shown.runtime->unscaledTime = true;
  figure.object = &o;
  const bool archerRules = dynamic_cast<Archer*>(unit) != nullptr;
  figure.dress = [unit, &shown, &o, archerRules, scale] {
    // A rule may grow the figure (the giant's growth): it works from size 1, the screen's
    // scale comes on top.
    o.SetLocalScale({1, 1, 1});
    shown.SetToSetupPose();
    shown.SetSkin(unit->skin);
    if (archerRules) unit->SetSlots(&shown);
    unit->SetSlotsFromCampaignData(&shown);
    if (!shown.HasEntry(0)) shown.SetAnimation(0, "Idle", true);
    shown.ApplyNow();
    const engine::Vec3 grown = o.localScale();
    o.SetLocalScale({grown.x * scale, grown.y * scale, 1});
  };
  return figure;
}

}  // namespace veloria
