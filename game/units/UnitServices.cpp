/*
 * Keeps one shared table of functions through which units reach the level, the battle hooks,
 * analytics and arrows. The table is built with its defaults on the first Get, which returns a
 * reference, so a replaced entry holds for every caller until Reset. The defaults look up
 * Level::instance when called, so the table may exist before a level does; without one, the level
 * questions answer false and tips do nothing.
 */
#include "game/units/UnitServices.h"

#include "game/battle/Level.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/services/KerolanAnalytics.h"
#include "game/units/Arrow.h"

namespace veloria {

namespace {

UnitServices MakeDefaults() {
  // No killed handler is set here, and Unit::Damage tests for one before calling it.
  UnitServices s;
  s.hasControlHub = [] { return true; };
  s.unitUnderControl = []() -> Unit* { return BattleHooks::Get().UnitUnderDirectControl(); };
  s.shouldRunHome = [](Unit& u) { return Level::instance && Level::instance->ShouldRunHome(u); };
  s.shouldUnitCheer = [](Unit& u) { return Level::instance && Level::instance->ShouldUnitCheer(u); };
  s.shouldUnitStandStill = [](Unit& u) { return Level::instance && Level::instance->ShouldUnitStandStill(u); };
  s.showTipForFourSeconds = [](const std::string& term) {
    if (!Level::instance) return;
    Level::instance->ShowTutorialMessage(term);
    Level::instance->DelayedHideTutorialMessage();
  };
  s.unlockAchievement = [](const std::string& a) { BattleHooks::Get().UnlockAchievement(a); };
  s.analyticsEvent = [](const std::string& event, int value) { KerolanAnalytics::ReportEvent("", event, value); };
  s.removeAllArrows = [](Unit& u) { Arrow::RemoveAllArrowsFrom(u); };
  s.cameraPosition = [] { return engine::Vec3{}; };
  s.isProPersonalityTournament = [] {
    Level* level = Level::instance;
    return level && level->GetGameType() == GAME_TYPE::TOURNAMENT && level->personality &&
           level->personality->SteersLikeAPro();
  };
  s.isGoldRush = [] {
    return Level::instance && Level::instance->goldDistrubtionType == GOLD_DISTRIBUTION_TYPE::GOLD_RUSH;
  };
  return s;
}

UnitServices& Instance() {
  static UnitServices services = MakeDefaults();
  return services;
}

}  // namespace

UnitServices& UnitServices::Get() { return Instance(); }

// Assigns into the same object, so references taken earlier stay valid.
void UnitServices::Reset() { Instance() = MakeDefaults(); }

}  // namespace veloria
