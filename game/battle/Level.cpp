/*
 * Sets up one battle from a level's settings and then referees it frame by frame. LoadLevel brings
 * in the art first, because that fixes the screen edges, and stands statues and walls relative to
 * those edges. LoadAi relies on the statue pointers LoadLevel stored in Game, and adds the enemy
 * commander and the starting gold. From then on OnFrame advances the reinforcement timer, runs the
 * commanders, tests for a result and offers tips, until a winning team exists and only the closing
 * camera move is left. Nearly all of this state is reached through Game::instance, which may be
 * null, so methods test it first.
 */
#include "game/battle/Level.h"

#include <algorithm>
#include <vector>

#include "engine/core/DecimalFactor.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/Game.h"
#include "game/battle/ScreenEdge.h"
#include "game/battle/Team.h"
#include "game/battle/TutorialMessage.h"
#include "engine/render/RendererComponent.h"
#include "engine/ui/Animator.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/CampaignData.h"
#include "game/units/Statue.h"

namespace veloria {

namespace {
constexpr float MID = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;

// Grows `box` over every art piece under `root` that may be measured.
void GrowOverArt(engine::SceneObject& root, Box& box, bool skipNotInBounds) {
  std::vector<engine::RendererComponent*> renderers;
  root.GetComponentsInChildren<engine::RendererComponent>(renderers, true);
  for (engine::RendererComponent* r : renderers) {
    // Moving art would make the measure depend on the moment it was taken.
    if (r->object().GetComponent<engine::Animator>()) continue;
    // Only the foreground asks for this filter, since its box decides where the screen edges
    // stand. The middleground is measured with the tagged pieces included.
    if (skipNotInBounds && r->object().tag() == "NotInBounds") continue;
    engine::RenderBounds b = r->Bounds();
    if (!b.valid) continue;
    // Depth is flattened to 0, because only the width and height of the art matter here.
    box.Encapsulate(Box{{b.min.x, b.min.y, 0}, {b.max.x, b.max.y, 0}});
  }
}

// Every renderer of a layer draws on "Stage" (particle systems keep their own layer).
void PutOnStage(engine::SceneObject& root) {
  std::vector<engine::RendererComponent*> renderers;
  root.GetComponentsInChildren<engine::RendererComponent>(renderers, true);
  for (engine::RendererComponent* r : renderers) r->SetSortingLayer("Stage");
}

// Clears out the earlier holders of a tag. The new object is passed as `keep` because its template
// may already carry the same tag; null spares nothing.
void DestroyTaggedExcept(const std::string& tag, const engine::SceneObject* keep) {
  auto* world = engine::World::CurrentOrNull();
  if (!world) return;
  for (engine::SceneObject* o : world->FindAllWithTag(tag))
    if (o != keep) world->DestroyImmediate(*o);
}

// Null passes through, so a side without a statue object ends up with a null statue in Game.
Unit* UnitOn(engine::SceneObject* o) { return o ? o->GetComponent<Unit>() : nullptr; }

// Statue.SetHealth: the level's health becomes both the maximum and the current health.
void SetStatueHealth(Unit* unit, int health) {
  if (!unit) return;
  if (auto* statue = dynamic_cast<Statue*>(unit)) {
    statue->SetHealth(health);
  } else {
    // A statue object whose unit is not a Statue gets both fields written directly, so it starts
    // at full health too.
    unit->maxHealth = unit->health = static_cast<float>(health);
  }
}
}  // namespace

// The box can only grow. Starting from 0..0 on x, art from 2 to 5 gives 0..5, not 2..5.
void Box::Encapsulate(const Box& o) {
  min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
  max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
}

Level::~Level() = default;

// ---- Loading ----

void Level::LoadLevel() {
  // Only one level may be live, so the previous one is destroyed before this one claims the
  // instance.
  if (instance && instance != this) world().DestroyImmediate(instance->object());
  BeginLoading();
  // Runs after BeginLoading, so once the campaign is finished these six types replace even a list
  // that a derived level installed there.
  if (CampaignData::isCampaignFinished)
    friendlyTeam.unitTypes = {Unit::MINER, Unit::BLADEKIN, Unit::ARCHER, Unit::HOPLAN, Unit::HEXMAR, Unit::GIANT};
  ClaimInstance(this);
  object().SetActive(true);
  loadTime_ = world().clock().time();
  // The background moves the screen edges, so it comes before any placement.
  LoadBackground();
  Game* game = Game::instance;
  engine::World& w = world();
  engine::SceneObject* friendlyStatueObject = friendlyTeam.statue.empty() ? nullptr : w.Instantiate(friendlyTeam.statue);
  std::string enemyStatuePath = enemyTeam.statue;
  // In a tournament the chosen opponent's statue takes precedence; without a choice, or if it
  // names no statue, the level's own is used.
  if (GetGameType() == GAME_TYPE::TOURNAMENT && Game::personalityToLoad && !Game::personalityToLoad->statue.empty())
    enemyStatuePath = Game::personalityToLoad->statue;
  engine::SceneObject* enemyStatueObject = enemyStatuePath.empty() ? nullptr : w.Instantiate(enemyStatuePath);
  // The opponent's statue stands: the ladder's choice has been taken up and is let go.
  if (GetGameType() == GAME_TYPE::TOURNAMENT) Game::personalityToLoad = nullptr;
  if (!game) return;
  // L and R are the inner faces of the two edges, and everything below is measured inward from
  // them. With L at -9.4 the player's statue stands at -2.4 and the wall at -7.7; with R at 40 the
  // enemy's stand at 33 and 38.3.
  const float L = ScreenEdge::RightX(game->screenEdgeLeft);
  const float R = ScreenEdge::LeftX(game->screenEdgeRight);
  // Stored even when a side has no statue, because the placement is what readers fall back to.
  game->friendlyStatuePlacementX = L + 7;
  game->enemyStatuePlacementX = R - 7;
  if (friendlyStatueObject) friendlyStatueObject->SetPosition({L + 7, MID, 0});
  game->friendlyStatue = UnitOn(friendlyStatueObject);
  if (enemyStatueObject) {
    enemyStatueObject->SetPosition({R - 7, MID, 0});
    engine::Vec3 s = enemyStatueObject->localScale();
    // A negative x scale mirrors the statue, so the same art can face the other way. The enemy
    // wall gets the same treatment.
    enemyStatueObject->SetLocalScale({-s.x, s.y, s.z});
  }
  game->enemyStatue = UnitOn(enemyStatueObject);
  SetStatueHealth(game->enemyStatue, enemyTeam.statueHealth);
  SetStatueHealth(game->friendlyStatue, friendlyTeam.statueHealth);
  game->friendlyWall = w.Instantiate("Wall");
  if (game->friendlyWall) game->friendlyWall->SetPosition({L + 1.7f, MID, -1});
  game->enemyWall = w.Instantiate("Wall");
  if (game->enemyWall) {
    game->enemyWall->SetPosition({R - 1.7f, MID, -1});
    engine::Vec3 s = game->enemyWall->localScale();
    game->enemyWall->SetLocalScale({-s.x, s.y, s.z});
  }
  if (game->hud) game->hud->UpdateHudForLockedUnits();
  game->difficultyModifers = CampaignData::GetDifficultyModifier();
}

// Each layer is created first and older objects with its tag are destroyed afterwards; an empty
// path leaves that layer untouched. The foreground must be measured before the last step, which
// fits the middleground to it.
void Level::LoadBackground() {
  engine::World& w = world();
  Game* game = Game::instance;
  if (!backgroundPrefab.empty()) {
    if (engine::SceneObject* bg = w.Instantiate(backgroundPrefab)) {
      // As a child of the camera the background travels with the view, which is why it needs
      // neither bounds nor parallax.
      if (game && game->camera) bg->SetParent(&game->camera->object(), false);
      PutOnStage(*bg);
      DestroyTaggedExcept("Background", bg);
      bg->SetName("Background");
      bg->SetTag("Background");
      backgroundObject = bg;
    }
  }
  if (!foregroundPrefab.empty()) {
    if (engine::SceneObject* fg = w.Instantiate(foregroundPrefab)) {
      fg->SetParent(nullptr);
      DestroyTaggedExcept("Foreground", fg);
      fg->SetName("Foreground");
      fg->SetTag("Foreground");
      PutOnStage(*fg);
      foregroundObject = fg;
      // The box starts empty at the origin, so the origin always lies inside.
      foregroundBounds = Box{};
      GrowOverArt(*fg, foregroundBounds, true);
      // The left border is fixed whatever the art measures; only the right border follows the art.
      // Art from -12 to 40 gives a level from -9.4 to 40, which is 49.4 wide.
      foregroundBounds.min.x = -9.4f;
      if (game) {
        if (game->screenEdgeLeft) {
          engine::Vec3 p = game->screenEdgeLeft->position();
          // The edge is pushed outward by half its width so that its inner face lies on the
          // border. With a half width of 0.5 its centre goes to -9.9.
          game->screenEdgeLeft->SetPosition({foregroundBounds.min.x - ScreenEdge::HalfWidth(game->screenEdgeLeft), p.y, p.z});
        }
        if (game->screenEdgeRight) {
          engine::Vec3 p = game->screenEdgeRight->position();
          game->screenEdgeRight->SetPosition(
              {foregroundBounds.max.x + ScreenEdge::HalfWidth(game->screenEdgeRight), p.y, p.z});
        }
      }
    }
  }
  if (!middlegroundPrefab.empty()) {
    if (engine::SceneObject* mg = w.Instantiate(middlegroundPrefab)) {
      mg->SetParent(nullptr);
      DestroyTaggedExcept("Middleground", mg);
      mg->SetName("Middleground");
      mg->SetTag("Middleground");
      PutOnStage(*mg);
      middlegroundBounds = Box{};
      GrowOverArt(*mg, middlegroundBounds, false);
      middlegroundObject = mg;
    }
  }
  if (middlegroundObject && foregroundObject) {
    // Lines up the left sides of both layers. A middleground measured from -10 to 20 under a
    // foreground from -9.4 to 40 is shifted by 0.6.
    const float shift = foregroundBounds.min.x - middlegroundBounds.min.x;
    engine::Vec3 p = middlegroundObject->position();
    middlegroundObject->SetPosition({p.x + shift, p.y, p.z});
    // Holds the starting x and the distance the layer may travel: 49.4 - 30 = 19.4 in that
    // example. If the middleground is the wider one the distance is negative and it travels left.
    middlegroundMovingArea = Rect{p.x + shift, 0, foregroundBounds.Width() - middlegroundBounds.Width(), 0};
  }
  if (game && game->backgroundMusic) game->backgroundMusic->SetClip(backgroundMusic);
}

void Level::DestroyBackground() {
  DestroyTaggedExcept("Background", nullptr);
  DestroyTaggedExcept("Middleground", nullptr);
  DestroyTaggedExcept("Foreground", nullptr);
  // The objects are gone, so the pointers must be cleared; UpdateBackgroundParallax then returns
  // early instead of touching them.
  backgroundObject = middlegroundObject = foregroundObject = nullptr;
}

void Level::UpdateBackgroundParallax() {
  Game* game = Game::instance;
  if (!game || !foregroundObject || !middlegroundObject) return;
  const float W = Game::ScreenWidth();
  const float span = foregroundBounds.Width() - W;
  // t is how far the camera has come between its two extreme positions, where the screen touches a
  // border. With the left border at -9.4, a width of 49.4 and W at 19.4, the span is 30 and t runs
  // from 0 at x 0.3 to 1 at x 30.3. A level exactly as wide as the screen has no span, and t stays
  // 0.
  float t = span != 0 ? (game->CameraX() - (foregroundBounds.min.x + W / 2)) / span : 0;
  t = engine::Clamp01(t);
  engine::Vec3 p = middlegroundObject->position();
  // Computed from the stored start rather than from the current x, so errors do not add up over
  // frames.
  middlegroundObject->SetPosition({middlegroundMovingArea.x + t * middlegroundMovingArea.width, p.y, p.z});
}

// Must follow LoadLevel, and both teams must exist, or nothing is set up.
void Level::LoadAi() {
  Game* game = Game::instance;
  if (!game || !game->enemyTeam || !game->friendlyTeam) return;
  enemyAi = BattleHooks::Get().CreateTeamAi(*game->enemyTeam);
  game->friendlyTeam->gold = friendlyTeam.startingGold;
  game->enemyTeam->gold = enemyTeam.startingGold;
  if (levelType == LEVEL_TYPE::DEFENCE && game->enemyStatue) {
    Unit* statue = game->enemyStatue;
    auto& list = game->enemyTeam->units;
    // The statue leaves the unit list before it is destroyed, so that no loop over the team's
    // units meets a dead pointer.
    list.erase(std::remove(list.begin(), list.end(), statue), list.end());
    // No one may keep pointing at the destroyed statue: readers fall back to its placement.
    game->enemyStatue = nullptr;
    game->enemyTeam->statue = nullptr;
    world().DestroyImmediate(statue->object());
  }
  game->enemyTeam->Attack();
}

// ---- The referee ----

void Level::OnFrame() {
  Game* game = Game::instance;
  if (!game) return;
  if (game->winningTeam) {
    // With a winner decided, the timer, the commanders, the win test and the tips all stand still.
    EndOfGameCheeringAndStatueFall();
    return;
  }
  // Counted only while the game runs: the start-up frame's delta was taken before the start
  // scroll stopped the clock, and must not release a group of time 0 behind the scroll.
  if (!pauseSpawnGroups && engine::Clock::Scale() > 0) spawnGroupTimer += engine::Clock::Delta();
  // The commanders wait for the start of the battle, while the win test and spawn groups below do
  // not.
  if (game->hasStarted) {
    if (enemyAi) enemyAi->Update();
    if (friendlyAi) friendlyAi->Update();
  }
  // The result is tested before reinforcements are built, so units released in this frame can
  // count towards it in the next frame at the earliest.
  UpdateWinCondition();
  UpdateSpawnGroups();
  CheckForStanceTips();
}

void Level::UpdateWinCondition() {
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam || !game->enemyTeam) return;
  if (levelType == LEVEL_TYPE::LAST_MAN_STANDING) {
    // Nothing is judged in the first second after loading, since a side whose units are not there
    // yet would count as wiped out.
    if (world().clock().time() - loadTime_ <= 1) return;
    // If both populations are 0 in the same frame the player loses, as with the statues below.
    if (game->friendlyTeam->population == 0) {
      game->Lose();
    } else if (game->enemyTeam->population == 0) {
      game->Win();
    }
    // Statues play no part in this level type.
    return;
  }
  // Both statues can fall in the same frame; the player's loss is tested first, so such a
  // battle is lost.
  if (game->friendlyStatue && game->friendlyStatue->IsDead()) {
    game->Lose();
  } else if (game->enemyStatue && game->enemyStatue->IsDead()) {
    game->Win();
  }
}

// Callers must have checked Game and enemyTeam. The flag is what keeps a group from being built
// again on the next frame.
void Level::BuildGroup(SpawnGroup& group) {
  Game* game = Game::instance;
  for (Unit::Type type : group.units) game->enemyTeam->BuildUnit(type, true);
  group.hasSpawned = true;
}

// The comparison is strict: a group of time 30 waits at exactly 30 and is built on the first frame
// beyond it. Groups due in the same frame are built in list order.
void Level::UpdateSpawnGroups() {
  Game* game = Game::instance;
  if (!game || !game->enemyTeam) return;
  for (SpawnGroup& group : enemyTeam.spawnGroups)
    if (!group.hasSpawned && spawnGroupTimer > group.time) BuildGroup(group);
  // Without an enemy statue (a defence level) there is nothing to be desperate about.
  Unit* statue = game->enemyStatue;
  // Released once per battle, when the statue's health falls below the set share of its maximum:
  // with 0.3 and a maximum of 1000, the threshold is 300.
  if (statue && !desperationSpawnGroup.hasSpawned &&
      engine::IsBelowFraction(statue->health, castleHealthPercentageToSpawnDesperationSpawnGroup, statue->maxHealth)) {
    if (!CampaignData::IsInTournamentMode()) ShowReinforcementsTip();
    BuildGroup(desperationSpawnGroup);
  }
}

void Level::EndOfGameCheeringAndStatueFall() {
  Game* game = Game::instance;
  if (!game || !game->winningTeam) return;
  Team* winner = game->winningTeam;
  Team* loser = winner->enemyTeam;
  // The camera goes to the loser's statue. If the loser has none, as when the player wins a
  // defence level, it goes to the winner's side instead.
  Team* followed = game->StatueOf(loser) ? loser : winner;
  Unit* statue = game->StatueOf(followed);
  const float x = statue ? statue->x() : followed->StatueX();
  const float W = Game::ScreenWidth();
  // Keeps the target half a screen away from both edges so the view does not pass them. With the
  // left edge at -9.4 and W at 19.4 the lowest target is 0.3. The right limit is applied last and
  // wins if the two conflict.
  float target = std::max(ScreenEdge::RightX(game->screenEdgeLeft) + W / 2, x);
  target = std::min(ScreenEdge::LeftX(game->screenEdgeRight) - W / 2, target);
  const float cam = game->CameraX();
  // Covers a tenth of the remaining distance per call, which slows down towards the target: from 0
  // to 20 it goes 2, 3.8, 5.42. The pace therefore depends on calls, not on seconds.
  game->SetCameraPosition(cam + (target - cam) * 0.1f, 1);
}

// The same easing, but without limits at the edges: the caller picks a target inside the level and
// calls this repeatedly until the camera arrives.
void Level::FixCameraToPosition(float targetX) {
  Game* game = Game::instance;
  if (!game) return;
  const float cam = game->CameraX();
  game->SetCameraPosition(cam + (targetX - cam) * 0.1f, 1);
}

// ---- End-of-battle wishes ----

bool Level::ShouldRunHome(Unit& unit) {
  Game* game = Game::instance;
  // Only the beaten attackers of a defence level flee; the player's units and other level types
  // are not affected.
  return game && levelType == LEVEL_TYPE::DEFENCE && unit.team == game->enemyTeam.get() && game->winningTeam &&
         game->winningTeam == game->friendlyTeam.get();
}

bool Level::ShouldUnitCheer(Unit& unit) {
  Game* game = Game::instance;
  if (!game) return false;
  // In this game type nobody cheers unless the player's side has won.
  if (GetGameType() == GAME_TYPE::ENDLESS_ROTLINGS && game->winningTeam != game->friendlyTeam.get()) return false;
  // These types do not cheer even on the winning side.
  switch (unit.type) {
    case Unit::GIANT:
    case Unit::GIANT_BOSS:
    case Unit::GIANT_LEADER:
    case Unit::ZOMBIE:
    case Unit::ZOMBIE_RISER:
    case Unit::ZOMBIE_TANK:
    case Unit::ZOMBIE_THROWER:
    case Unit::ZOMBIE_GROLM:
    case Unit::SALVEL:
      return false;
    default:
      break;
  }
  // The winner is tested for null first, otherwise a unit without a team would match a battle
  // without a winner.
  return game->winningTeam && unit.team == game->winningTeam;
}

bool Level::ShouldUnitBeDepressedForLosing(Unit& unit) {
  Game* game = Game::instance;
  // True for units whose opposing team has won; before there is a winner nobody is depressed.
  return game && game->winningTeam && unit.team && game->winningTeam == unit.team->enemyTeam;
}

// ---- Tips and messages ----

void Level::ShowTutorialMessage(const std::string& message) {
  // The same term is never shown twice in a row, even after it was hidden.
  if (message == currentMessage) return;
  Game* game = Game::instance;
  if (game && game->tutorialMessage) {
    // Switched off and on so that a box already on screen is activated anew for the new text.
    game->tutorialMessage->SetActive(false);
    game->tutorialMessage->SetActive(true);
    if (auto* box = game->tutorialMessage->GetComponentInChildren<TutorialMessage>(true))
      box->text = Services::Text(message);
  }
  // Keeps the term, not the translated text, because the repeat test above compares terms.
  currentMessage = message;
}

void Level::HideTutorialMessage() {
  Game* game = Game::instance;
  if (game && game->tutorialMessage) game->tutorialMessage->SetActive(false);
}

void Level::DelayedHideTutorialMessage() {
  // Restarts the wait, so the last call counts: calls at 0 and 3 hide the message at 7, not at 4.
  CancelTimer(hideTimer_);
  hideTimer_ = Invoke(4, [this] { HideTutorialMessage(); });
}

void Level::CheckForStanceTips() {
  if (isInRailsTutorial) return;
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam || !game->enemyTeam) return;
  Team& friendly = *game->friendlyTeam;
  const double now = engine::Clock::Now();
  // Suggests attacking to a player who has defended for over 60 seconds with at least 11 military
  // and a fair army. With 12 against 17 the test is 18 > 17 and passes; against 18 it fails.
  // Defence levels are left out, as they have no enemy statue to attack.
  if (!CampaignData::hasShownAttackTip && levelType != LEVEL_TYPE::DEFENCE && friendly.militaryPopulation > 10 &&
      1.5f * friendly.militaryPopulation > game->enemyTeam->militaryPopulation && friendly.stance == Team::DEFEND &&
      now - friendly.timeOfStanceChange > 60) {
    ShowAttackTip();
    CampaignData::hasShownAttackTip = true;
    // Saved at once, so the tip is not offered again in later battles.
    CampaignData::Save();
  }
  // Needs the GARRISON stance while the attack tip needs DEFEND, so one frame cannot show both.
  if (!CampaignData::hasShownDefendTip && friendly.stance == Team::GARRISON && now - friendly.timeOfStanceChange > 30) {
    ShowDefendTip();
    CampaignData::hasShownDefendTip = true;
    CampaignData::Save();
  }
}

// The arrow needs the HUD for the button's position, but the text appears without it. HideTips
// takes both away together.
void Level::ShowAttackTip() {
  Game* game = Game::instance;
  if (game && game->hud)
    BattleHooks::Get().PointTutorialArrowAt(game->hud->ButtonPosition(BattleHud::Button::ATTACK), 1.5f, 1);
  ShowTutorialMessage("tip_attack");
  Invoke(4, [this] { HideTips(); });
}

void Level::ShowDefendTip() {
  Game* game = Game::instance;
  if (game && game->hud)
    BattleHooks::Get().PointTutorialArrowAt(game->hud->ButtonPosition(BattleHud::Button::DEFEND), 1.5f, 1);
  ShowTutorialMessage("tip_defend");
  Invoke(4, [this] { HideTips(); });
}

void Level::ShowReinforcementsTip() {
  ShowTutorialMessage("tip_reinforcements");
  Invoke(4, [this] { HideTips(); });
}

void Level::ShowPoisonTip() {
  ShowTutorialMessage("tip_poison");
  Invoke(4, [this] { HideTips(); });
}

// Hides the arrow and the message whichever tip put them up, so tips without an arrow can use it
// too.
void Level::HideTips() {
  BattleHooks::Get().HideTutorialArrow();
  HideTutorialMessage();
}

void Level::DisableAllInteractions() {
  Game* game = Game::instance;
  if (game && game->hud) game->hud->SetInteractionsEnabled(false);
}

void Level::EnableAllInteractions() {
  Game* game = Game::instance;
  if (game && game->hud) game->hud->SetInteractionsEnabled(true);
}

// The team's own list comes first, and its first match wins, even a target of 0. Only types the
// list does not name get the defaults below, and types without a default get 0.
int Level::GetTeamAiBuildTargetForUnit(const Team& team, Unit::Type unitType) {
  if (team.teamVariables)
    for (const AiBuildTarget& t : team.teamVariables->buildTargets)
      if (t.unitType == unitType) return t.numberOfUnit;
  switch (unitType) {
    case Unit::BLADEKIN: return BLADEKIN_BUILD_TARGET;
    case Unit::ARCHER: return FLETCHAN_BUILD_TARGET;
    case Unit::HOPLAN: return HOPLAN_BUILD_TARGET;
    case Unit::HEXMAR: return HEXMAR_BUILD_TARGET;
    case Unit::GIANT: return GIANT_BUILD_TARGET;
    case Unit::MINER: return MINER_BUILD_TARGET;
    default: return 0;
  }
}

}  // namespace veloria
