/*
 * Runs one survival night as a small state machine: a member function pointer is called once a
 * frame, and each state picks the next through Transition, which restarts the state's clock. Begin
 * and SpawnWaves pass quickly, Night counts down, and WaitForWin either stores the result or gives
 * way to a defeat before Sunrise and End. Units come in through delayed calls whose two counters
 * tell Night when the whole wave is out. What carries over between nights lives in
 * EndlessRotlingsData: StartOfNight reads it and Win writes it. The sky, moon, stars and lightning
 * all act on objects that LoadBackground sets up.
 */
#include "game/modes/nights/EndlessRotlings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Lightning.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/Game.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/modes/nights/EndlessRotlingsData.h"
#include "game/modes/nights/NewEnemyAlerts.h"
#include "game/modes/nights/SurvivorsDisplay.h"
#include "game/controls/Hud.h"
#include "game/progress/CampaignData.h"
#include "game/units/AssetCache.h"
#include "game/units/Zombie.h"

namespace veloria {

using engine::Color;
using engine::Vec3;

namespace {

constexpr float PI = 3.14159265f;
const Color NIGHT_SKY{0.2f, 0.2f, 0.2f, 1};
const Color WHITE{1, 1, 1, 1};

float U() { return engine::Random::Engine().Value(); }
// Eases 0 to 1 with a slow start and end: 0.5 gives 0.5 and 1 gives 1. Past 1 it comes back down,
// so 1.5 gives 0.5 again.
float Smooth(float t) { return (1 - std::cos(PI * t)) / 2; }
// The factor is clamped, so a long frame cannot push a colour past its target. The Vec3 version
// below does not clamp, and its callers must keep t in range.
Color Lerp(Color a, Color b, float t) {
  t = engine::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
float Now() { return static_cast<float>(engine::Clock::Now()); }
// Null while there is no game or no camera; callers check before they parent anything to it.
engine::SceneObject* CameraObject() {
  Game* game = Game::instance;
  return game && game->camera ? &game->camera->object() : nullptr;
}

}  // namespace

void SunriseLight::OnLateFrame() {
  // Intensity 1 leaves the veil invisible and 2 gives it an alpha of 0.35. Done in the late frame,
  // so it picks up the intensity that Sunrise set in the same frame.
  if (overlay) overlay->color = {1, 1, 1, engine::Clamp01((intensity - 1) * 0.35f)};
}

// Null when there is no level or when the level is of another kind.
EndlessRotlings* EndlessRotlings::Current() { return dynamic_cast<EndlessRotlings*>(Level::instance); }

// ---- Start of the night ----

void EndlessRotlings::OnStart() { StartOfNight(); }

void EndlessRotlings::StartOfNight() {
  // Both OnStart and OnFrame call this; the flag makes whichever comes first do the work, so the
  // army is not built twice.
  if (started_) return;
  started_ = true;
  Game* game = Game::instance;
  if (game && game->endlessRotlingsDay) game->endlessRotlingsDay->SetActive(true);
  state = &EndlessRotlings::Begin;
  currentDay = EndlessRotlingsData::_currentDay;
  const bool ch = Services::Get().IsChinese();
  // The stored day counts from 0 and the shown night from 1.
  const std::string night = std::to_string(currentDay + 1);
  if (game && game->endlessRotlingsDay) {
    if (auto* text = game->endlessRotlingsDay->GetComponentInChildren<engine::TextRenderer>(true))
      text->text = (ch ? "夜晚 " : "Night ") + night;
  }
  if (game && game->friendlyTeam) {
    // Day 0 is a new run with nothing to restore; later nights bring back what Win stored.
    if (currentDay != 0) {
      RestoreArmy();
    } else {
      BuildStartingArmy();
    }
  }
  if (game && game->hud && game->hud->startOfGameScroll) {
    StartOfGameScroll& scroll = *game->hud->startOfGameScroll;
    SurvivorsDisplay::AttachTo(scroll);
    if (engine::SceneObject* t = scroll.object().FindChild("Title"))
      if (auto* r = t->GetComponent<engine::TextRenderer>())
        r->text = ch ? "夜晚 " + night + " 幸存" : "Night " + night + " Survivors";
    if (scroll.endlessRotlingSurvivorsDisplay) {
      scroll.endlessRotlingSurvivorsDisplay->SetActive(false);
      scroll.endlessRotlingSurvivorsDisplay->SetActive(true);
    }
    Services::Get().AdCom();
    // Read after the army is set up, because RestoreArmy replaces the team's gold.
    if (game->friendlyTeam) scroll.endlessRotlingGold = std::to_string(game->friendlyTeam->gold);
  }
  if (Hud::instance && Hud::instance->canvasRoot) EndlessRotlingAlertManager::AttachTo(*Hud::instance->canvasRoot);
  // Keeps the kill count as it stood before the night, so tonight's share can be had by
  // subtraction.
  zombiesKilledBefore = EndlessRotlingsData::_zombiesKilled;
  if (sun) sun->SetLocalPosition(sunPositionBeforeRising);
  // A new night's clock starts at 0: the shared groan must not wait for the last night's time.
  Zombie::nextZombieWalkingNoiseTime = 0;
  // The hook is static and can outlast this level, so it looks up the current level on each call
  // instead of capturing this. Outside a night level it returns null.
  Zombie::riserSpawn = [](bool inside) -> Unit* {
    EndlessRotlings* level = Current();
    return level ? level->RiserSpawn(inside) : nullptr;
  };
}

void EndlessRotlings::RestoreArmy() {
  Game* game = Game::instance;
  Team& team = *game->friendlyTeam;
  const EndlessRotlingsData::Units saved = EndlessRotlingsData::_units;
  // A unit and its health loss share an index, so entries that are skipped must still advance i. A
  // loss list shorter than the unit list leaves the remaining units at the health they were built
  // with.
  for (size_t i = 0; i < saved.units.size(); ++i) {
    if (saved.units[i] == Unit::STATUE || saved.units[i] == Unit::MINION) continue;
    Unit* u = team.BuildUnit(saved.units[i], true);
    if (!u) continue;
    // A stored loss outside the unit's life would leave it dead on arrival or overhealed.
    if (i < saved.healthLoss.size()) u->health = engine::Clamp(u->maxHealth - saved.healthLoss[i], 1.0f, u->maxHealth);
  }
  team.gold = EndlessRotlingsData::_gold;
  if (Unit* statue = game->friendlyStatue) {
    // The loss stops one point short of the statue's maximum, so a large stored value cannot start
    // the night with a statue at full loss, which UpdateWinCondition would turn into a defeat.
    const float lost = engine::Clamp(static_cast<float>(EndlessRotlingsData::_statueHealthLost), 0.0f, statue->maxHealth - 1);
    statue->health -= lost;
  }
}

void EndlessRotlings::BuildStartingArmy() {
  Game* game = Game::instance;
  Team& team = *game->friendlyTeam;
  const Vec3 statue = game->friendlyStatue ? game->friendlyStatue->position() : Vec3{team.StatueX(), -3.5f, 0};
  // Offsets from the statue in world units: with the statue at x = -20, the miner stands at x =
  // -18 and the Thandros at x = -16.
  const std::pair<Unit::Type, engine::Vec2> army[] = {{Unit::MINER, {2, 0}},
                                                      {Unit::HOPLAN_THANDROS, {4, 0}},
                                                      {Unit::ARCHER, {3, 1}},
                                                      {Unit::BLADEKIN_ENDLESS_ROTLINGS, {3, -1}}};
  for (const auto& [type, offset] : army) {
    Unit* u = team.BuildUnit(type, true);
    if (u) u->SetPosition({statue.x + offset.x, statue.y + offset.y, u->position().z});
  }
  // A fallen wizard beside the statue tells how the last defender ended.
  const engine::Template* t = AssetCache::GetUnitPrefab(Unit::HEXMAR);
  if (!t) return;
  // Instantiated straight from the prefab instead of through the team's BuildUnit, since it is
  // scenery and not one of the defenders.
  engine::SceneObject* body = &world().Instantiate(*t);
  Unit* wizard = body->GetComponent<Unit>();
  if (wizard) {
    if (UnitSkeleton* s = wizard->GetComponentInChildren<UnitSkeleton>(true)) {
      s->SetAttachment("helm", "upgrades/hexmarhat1");
      // Puts the body in the last pose of its death at once: the track is moved to the animation's
      // end and applied here, so no fall is seen when the night opens.
      if (!wizard->DeathAnimations().empty() && s->SetAnimation(0, wizard->DeathAnimations().front(), false)) {
        s->SetTimeScale(0, 10000);
        s->SetTrackTime(0, s->AnimationEnd(0));
        s->ApplyNow();
      }
    }
    wizard->SetEnabled(false);
  }
  body->SetPosition({statue.x - 2, statue.y - 0.9f, 0});
  Game::SetRenderLayer(*body, body->position().y);
  // Together with the disabled collider below, this keeps the body lying where it was put and out
  // of the fighters' way.
  if (auto* b = body->GetComponent<engine::Body>()) b->SetKinematic(true);
  if (auto* c = body->GetComponent<engine::BoxCollider>()) c->SetEnabled(false);
}

void EndlessRotlings::LoadAi() {
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam || !game->enemyTeam) return;
  // The undead have no commander: the night sends them.
  game->friendlyTeam->gold = friendlyTeam.startingGold;
  game->enemyTeam->gold = 0;
  // The undead always come on: a barricade in their way is torn down, not walked around.
  game->enemyTeam->Attack();
}

// ---- Every frame ----

void EndlessRotlings::OnFrame() {
  if (!started_) StartOfNight();
  // The clock moves before the state runs, so a state sees the time including this frame. A state
  // chosen by Transition first runs on the next frame.
  timeInState += engine::Clock::Delta();
  if (state) (this->*state)();
  Level::OnFrame();
  UpdateLightning();
}

// Covers the defeat only. Victory does not come from killing the enemy but from the clock, through
// WaitForWin and Win.
void EndlessRotlings::UpdateWinCondition() {
  Game* game = Game::instance;
  if (game && game->friendlyStatue && game->friendlyStatue->IsDead()) game->Lose();
}

// The reset matters because Night, WaitForWin and Sunrise all measure timeInState from their own
// start.
void EndlessRotlings::Transition(State next) {
  timeInState = 0;
  state = next;
}

// ---- States ----

void EndlessRotlings::Begin() {
  // Chosen before the early return below, so the night goes on even when there is no game object.
  Transition(&EndlessRotlings::SpawnWaves);
  SetBackgroundColour(NIGHT_SKY);
  Game* game = Game::instance;
  if (!game) return;
  if (game->enemyTeam && game->enemyTeam->wall) game->enemyTeam->wall->SetActive(false);
  if (game->enemyWall) {
    Vec3 p = game->enemyWall->position();
    game->enemyWall->SetPosition({p.x - 5, p.y, p.z});
  }
}

void EndlessRotlings::SpawnWaves() {
  numUnitsSpawned = 0;
  // With a nightTime of 180 the wave is spread over about 90 seconds, which leaves the second half
  // of the night for fighting it off.
  SpawnWave(nightTime * 0.5f + U() * 0.35f, 0);
  Transition(&EndlessRotlings::Night);
}

void EndlessRotlings::Night() {
  // Eased progress of the night from 0 to 1; the moon, the sky and the stars all follow this one
  // value.
  const float f = Smooth(timeInState / nightTime);
  // originalSunPosition holds the moon's starting place, set in LoadBackground. With the default
  // heights, 3 at the start and -1.85 at the end, the moon is at 0.575 halfway through.
  if (moon)
    moon->SetLocalPosition({originalSunPosition.x, originalSunPosition.y + (sunSetPositionY - originalSunPosition.y) * f,
                            originalSunPosition.z});
  const Color target = Lerp(NIGHT_SKY, WHITE, f);
  // Moves only part of the way to the target in each frame. That is what makes the white flash of
  // LightningStrike fade back to the night's colour instead of vanishing at once.
  if (backgroundObject) SetBackgroundColour(Lerp(BackgroundColour(), target, 2 * engine::Clock::Delta()));
  for (engine::RendererComponent* r : starRenderers) r->color = Lerp(WHITE, {1, 1, 1, 0}, f);
  Game* game = Game::instance;
  // Once every delayed spawn has fired and no undead is left, the clock runs at eleven times its
  // speed: one Delta from OnFrame and ten from here. The comparison of counters keeps a lull
  // between groups from counting as the end of the wave.
  if (game && game->enemyTeam && numUnitsSpawned == numUnitsToSpawn && game->enemyTeam->population == 0)
    timeInState += 10 * engine::Clock::Delta();
  if (timeInState > nightTime) {
    Transition(&EndlessRotlings::WaitForWin);
    return;
  }
  // Drops the rain's particles when more than 45 units are on the field. Nothing in this state
  // starts it again, so it stays off when the numbers fall.
  if (rain && game && game->friendlyTeam && game->enemyTeam &&
      game->friendlyTeam->population + game->enemyTeam->population > 45)
    rain->Stop();
}

void EndlessRotlings::WaitForWin() {
  // A grace period of two seconds in which the statue can still fall and turn the night into a
  // defeat.
  if (timeInState <= 2) return;
  Game* game = Game::instance;
  // A night lost in its last seconds is a loss: nothing of it is stored.
  if (game && game->hasEnded) {
    Transition(&EndlessRotlings::End);
    return;
  }
  Win();
  Transition(&EndlessRotlings::Sunrise);
}

void EndlessRotlings::Sunrise() {
  const float t = timeInState;
  if (Game* game = Game::instance) game->SetCameraPosition(sunriseCameraPosition, 0.1f);
  if (t < 4 && sun) sun->SetLocalPosition(Lerp(sunPositionBeforeRising, sunPositionEnd, Smooth(t / 4)));
  // The easing peaks at t = 3, where the intensity reaches lightIntensityPeak, and then turns
  // back. By t = 4 it is halfway down, 1.5 with the default values, and it stays there.
  if (t > 1 && t < 4 && light)
    light->intensity = lightIntensityNormal + (lightIntensityPeak - lightIntensityNormal) * Smooth((t - 1) / 2);
  if (t > 6) Transition(&EndlessRotlings::End);
}

// ---- The won night ----

void EndlessRotlings::EndNightNow() {
  // Once the win step is reached this does nothing; going back would run Win again and store a
  // second night.
  if (state == &EndlessRotlings::WaitForWin || state == &EndlessRotlings::Sunrise || state == &EndlessRotlings::End) return;
  Transition(&EndlessRotlings::WaitForWin);
  // Must follow Transition, which sets the clock to 0. WaitForWin lets go above 2, so the next
  // frame's Delta is enough.
  timeInState = 2;
}

void EndlessRotlings::Win() {
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam) return;
  Team& team = *game->friendlyTeam;
  EndlessRotlingsData::Units survivors;
  // Read once before the batch below raises the stored day, so that the achievement check and the
  // new value both use the night just played.
  const int storedDay = EndlessRotlingsData::_currentDay;
  for (Unit* u : team.units) {
    if (!u || u->type == Unit::MINION) continue;
    survivors.units.push_back(u->prefabType);
    // Stores the loss and not the health: RestoreArmy takes it from the maximum the unit has on
    // the next night. A unit at 30 of 100 is stored as 70.
    survivors.healthLoss.push_back(u->maxHealth - u->health);
    // Day 9 counted from 0 is the tenth night.
    if (u->prefabType == Unit::HOPLAN_THANDROS && storedDay == 9)
      BattleHooks::Get().UnlockAchievement("ENDLESS_ROTLING_THANDROS_LIVES");
  }
  // Units still in the queue are not among the survivors, so their cost is paid back into the
  // stored gold.
  float refund = 0;
  for (const Team::UnitBuildQueue& q : team.buildQueue)
    if (const Unit* data = Unit::GetUnitData(q.type)) refund += static_cast<float>(data->cost);
  {
    // The night's whole outcome is one save: the army, gold, statue, night, the used barricade
    // and the night's two upgrade points.
    EndlessRotlingsData::Batch batch;
    EndlessRotlingsData::_units = survivors;
    EndlessRotlingsData::_gold = team.gold + static_cast<int>(std::floor(refund));
    Unit* statue = game->friendlyStatue;
    EndlessRotlingsData::_statueHealthLost = statue ? statue->maxHealth - statue->health : 0.0f;
    EndlessRotlingsData::_currentDay = storedDay + 1;
    EndlessRotlingsData::_hasBarricade = false;
    CampaignData::upgradePoints += 2;
    CampaignData::Save();
  }
  // Comes after the batch has closed, so the night is already stored when the game handles the
  // victory.
  game->Win();
}

// ---- Spawning ----

float EndlessRotlings::StrengthMultiplier(int day) const {
  if (day < 5 || scalingPeriod <= 0) return 1;
  // The division is between integers, so strength rises in steps. With a factor of 1.5 and a
  // period of 4, days 5 to 7 give 1, days 8 to 11 give 1.5 and day 12 gives 2.25.
  return std::pow(scalingFactor, static_cast<float>((day - 4) / scalingPeriod));
}

Unit* EndlessRotlings::SpawnUnit(Unit::Type type) {
  Game* game = Game::instance;
  if (!game || !game->enemyTeam) return nullptr;
  Unit* u = game->enemyTeam->BuildUnit(type, true);
  if (!u) return nullptr;
  // Uses the day fixed at the start of the night, not the stored one, which Win raises while the
  // level is still running.
  const float m = StrengthMultiplier(currentDay);
  u->healthMutliplier = m;
  u->damageMultiplier = m;
  return u;
}

Unit* EndlessRotlings::BuildUnit(Unit::Type type) {
  // About a third of the risers come up among the defenders, the others near the undead.
  if (type == Unit::ZOMBIE_RISER) return RiserSpawn(U() < 0.35f);
  return SpawnUnit(type);
}

void EndlessRotlings::BuildUnitDelayed(Unit::Type type, float delay) {
  // Counted when scheduled, while numUnitsSpawned is counted when the delay is over. Night
  // compares the two to know that nothing is still to come.
  numUnitsToSpawn += 1;
  Invoke(delay, [this, type] {
    // Counted even if the unit cannot be built; otherwise the counters would never meet and Night
    // could not speed up.
    numUnitsSpawned += 1;
    BuildUnit(type);
  });
}

void EndlessRotlings::SpawnWave(float T, float delay) {
  const std::vector<Unit::Type> wave = StandardWave(GetWaveRating(currentDay), currentDay);
  lastWave = wave;
  size_t i = 0;
  while (i < wave.size()) {
    if (U() >= 0.5f) {
      i += 1;  // this one stays in the ground tonight
      continue;
    }
    // Takes a run of up to six neighbours from the wave, cut at its end: a draw of 0.4 gives
    // ceil(2.4) = 3.
    const size_t n = std::min(wave.size() - i, static_cast<size_t>(std::ceil(6 * U())));
    const float v = U();
    float a;
    // The first unit's type sets the start time for the whole group. With T = 90 and no delay,
    // risers start within 0 to 67.5 seconds, runners within 22.5 to 90, leaders within 0 to 22.5,
    // and others anywhere up to 90.
    switch (wave[i]) {
      case Unit::ZOMBIE_RISER: a = U() * T * 0.75f + delay; break;
      case Unit::ZOMBIE_RUNNER: a = T * 0.25f + delay + U() * T * 0.75f; break;
      case Unit::ZOMBIE_LEADER:
      case Unit::ZOMBIE_TANK_LEADER: a = U() * T * 0.25f + delay; break;
      default: a = v * T + delay; break;
    }
    // Up to two seconds of scatter per unit keeps a group from appearing in a single frame.
    for (size_t k = i; k < i + n; ++k) BuildUnitDelayed(wave[k], a + 2 * U());
    i += n;
  }
}

Unit* EndlessRotlings::RiserSpawn(bool insideFriendlyArmy) {
  Game* game = Game::instance;
  Unit* u = SpawnUnit(Unit::ZOMBIE_RISER);
  if (!u || !game) return u;
  // The foremost undead is preferred as the reference point; the team's average position serves
  // when there is none.
  float anchor = game->enemyTeam->averageMilitaryPositionX;
  if (game->enemyTeam->mostForwardUnit) anchor = game->enemyTeam->mostForwardUnit->x();
  // Starting 6 below the average and adding up to 12 spreads the risers evenly to both sides of
  // the army's middle.
  if (insideFriendlyArmy) anchor = game->friendlyTeam->averageMilitaryPositionX - 6;
  const float wallX = game->friendlyTeam->wall ? game->friendlyTeam->wall->position().x : anchor;
  // A riser never comes up at a lower x than the friendly wall. Without a wall, wallX equals the
  // anchor and the limit has no effect.
  const float x = std::max(anchor + 12 * U(), wallX);
  const float y = Game::BATTLEFIELD_TOP + (Game::BATTLEFIELD_BOTTOM - Game::BATTLEFIELD_TOP) * U();
  u->SetPosition({x, y, u->position().z});
  u->FaceDirection(-1);
  if (engine::SceneObject* dirt = AssetCache::GetEffect("DirtRise")) dirt->SetPosition({x, y + 0.1f, y - 0.1f});
  SoundHooks::PlayRandomSound("RotlingsRiseDirt", object().position(), 1, false, 128, SoundHooks::MIXER_GROUP::DEFAULT);
  if (auto* z = dynamic_cast<Zombie*>(u)) z->KnockBackAroundRise();
  return u;
}

// ---- Sky and lightning ----

void EndlessRotlings::LoadBackground() {
  Level::LoadBackground();
  engine::World& w = world();
  engine::SceneObject* camera = CameraObject();
  Game* game = Game::instance;
  moon = w.Instantiate("LevelBackgrounds/Moon");
  if (moon) {
    // Parented to the camera, so the moon keeps its place in the view while the battlefield
    // scrolls; the sun below is handled the same way.
    if (camera) moon->SetParent(camera, false);
    moon->SetLocalPosition(moonPosition);
    originalSunPosition = moon->localPosition();
  }
  if (game && !endlessLevelMusic.empty() && game->backgroundMusic) {
    const int n = static_cast<int>(endlessLevelMusic.size());
    // Tracks rotate by night: with three of them, day 4 plays index 1. GetCurrentDay never goes
    // below 0, so the index stays in range.
    game->backgroundMusic->SetClip(endlessLevelMusic[static_cast<size_t>(EndlessRotlingsData::GetCurrentDay() % n)]);
    game->backgroundMusic->Play();
  }
  sun = w.Instantiate("LevelBackgrounds/Sun");
  if (sun) {
    sun->SetTag("Sun");
    if (auto* r = sun->GetComponentInChildren<engine::RendererComponent>(true)) r->SetSortingLayer("Stage");
    if (camera) sun->SetParent(camera, false);
    sun->SetLocalPosition(sunPositionBeforeRising);
  }
  // The flare of the sunrise: a warm veil over the whole view.
  engine::SceneObject& flare = w.CreateObject("SunriseLight", camera);
  auto& veil = flare.AddComponent<engine::ShapeRenderer>();
  veil.SetSortingLayer("Stage");
  veil.sortingOrder = 900;
  veil.shapes.Gradient({-40, -20}, {40, 20}, {1.0f, 0.85f, 0.55f, 1}, {1.0f, 0.7f, 0.4f, 1});
  // Starts fully transparent; SunriseLight changes only the alpha from here on.
  veil.color = {1, 1, 1, 0};
  light = &flare.AddComponent<SunriseLight>();
  light->overlay = &veil;
  light->intensity = lightIntensityNormal;
  if (backgroundObject) {
    rotlingsBackground = backgroundObject->GetComponent<EndlessRotlingsNightBackground>();
    if (rotlingsBackground && rotlingsBackground->stars) {
      std::vector<engine::RendererComponent*> found;
      rotlingsBackground->stars->GetComponentsInChildren<engine::RendererComponent>(found, true);
      starRenderers = found;
    }
  }
  // The rain falls across the view, so it rides with the camera.
  engine::SceneObject& holder = w.CreateObject("Rain", camera);
  holder.SetTag("Rain");
  holder.AddComponent<Rain>();
  engine::SceneObject& drops = w.CreateObject("RainDrops", &holder);
  drops.SetLocalPosition({0, 6, 0});
  rain = &drops.AddComponent<engine::ParticleSystem>();
  rain->SetSortingLayer("Stage");
  rain->sortingOrder = 800;
  // At 90 drops a second living 1.5 seconds at most, about 135 exist at once, so this cap is not
  // reached in steady rain.
  rain->settings.maxParticles = 220;
  rain->settings.emissionRate = 90;
  rain->settings.lifetime = {1.2f, 1.5f};
  rain->settings.speed = {9, 11};
  rain->settings.direction = -100;
  rain->settings.spread = 4;
  rain->settings.emitExtents = {11, 0.2f};
  rain->settings.startSize = {0.02f, 0.03f};
  rain->settings.endSize = 1;
  rain->settings.startColor = {0.7f, 0.75f, 0.9f, 0.45f};
  rain->settings.endColor = {0.7f, 0.75f, 0.9f, 0.3f};
  rain->settings.shape = engine::ParticleShape::STREAK;
  rain->Play();
}

void EndlessRotlings::DestroyBackground() {
  Level::DestroyBackground();
  engine::World& w = world();
  // The sun hangs on the camera and not on the background, so it is removed here by its tag.
  // Clearing the pointer keeps the null checks elsewhere valid.
  for (engine::SceneObject* o : w.FindAllWithTag("Sun")) w.DestroyImmediate(*o);
  sun = nullptr;
}

// Reads the same renderer that SetBackgroundColour writes, which the gradual blend in Night
// depends on. White stands in when there is no background.
engine::Color EndlessRotlings::BackgroundColour() const {
  if (!backgroundObject) return WHITE;
  if (auto* r = backgroundObject->GetComponentInChildren<engine::RendererComponent>(true)) return r->color;
  return WHITE;
}

void EndlessRotlings::SetBackgroundColour(Color c) {
  if (!backgroundObject) return;
  if (auto* r = backgroundObject->GetComponentInChildren<engine::RendererComponent>(true)) r->color = c;
}

void EndlessRotlings::UpdateLightning() {
  const float now = Now();
  if (now <= nextLightningStrike) return;
  // The first call finds 0 and only sets a time, so no bolt falls as the night opens. After that
  // the gap is between 8 and 28 seconds.
  if (nextLightningStrike != 0) LightningMultipleStrikes();
  nextLightningStrike = now + (10 * U() + 4) * 2;
}

void EndlessRotlings::LightningMultipleStrikes() {
  const float x0 = -10 + 20 * U();
  lightningTop = {x0, -5, 19};
  // The lower end lies within one unit to either side of the upper one, so the bolt leans only
  // slightly.
  lightningBottom = {x0 - 1 + 2 * U(), 5, 19};
  LightningStrike();
  // Half of the strikes flash a second time and a quarter a third time, within 0.3 seconds and
  // along the same line, since the end points are not drawn again.
  if (U() < 0.5f) {
    Invoke(0.3 * U(), [this] { LightningStrike(); });
    if (U() < 0.5f) Invoke(0.3 * U(), [this] { LightningStrike(); });
  }
}

void EndlessRotlings::LightningStrike() {
  SoundHooks::PlayRandomSound("Thunder", SoundHooks::cameraPosition, 1, false, 50, SoundHooks::MIXER_GROUP::DUCK2);
  if (engine::SceneObject* o = AssetCache::GetEffect("Lightning")) {
    if (engine::SceneObject* camera = CameraObject()) o->SetParent(camera, false);
    o->SetLocalPosition({0, 0, 0});
    // The bolt runs from the cloud top down to the ground (camera space, y up).
    if (auto* bolt = o->GetComponent<engine::Lightning>())
      bolt->Strike({lightningTop.x, -lightningTop.y, 0}, {lightningBottom.x, -lightningBottom.y, 0});
  }
  timeOfLastLightningStrike = Now();
  // Lights up the whole background for a moment; during Night the blend towards the sky colour
  // takes it back.
  SetBackgroundColour(WHITE);
}

}  // namespace veloria
