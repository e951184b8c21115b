/*
 * Runs the boss battle from the enemy statue's break to the win. UpdateWinCondition drives it: low
 * statue health starts a chain of Invoke calls that releases the boss, and the boss's fall starts
 * a scripted finale. In the finale `state` holds the current step, called on each check, and
 * Transition swaps the step and restarts the clock it reads. endSequenceAudio counts the finale's
 * sounds from 0 to 6, each one waiting for the count left by the one before.
 */
#include "game/levels/boss/GiantBossLevel.h"

#include "game/levels/boss/BossScenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DecimalFactor.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/Game.h"
#include "game/battle/ScreenEdge.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/controls/UserInterface.h"
#include "game/screens/FadeOutIn.h"
#include "game/units/HealthBar.h"
#include "game/units/Hoplan.h"
#include "game/units/Statue.h"

namespace veloria {

namespace {
using Group = SoundHooks::MIXER_GROUP;

// t is not clamped here, so callers keep it between 0 and 1.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Every unit of the team but its statue, taken out of the list first: a kill changes it.
std::vector<Unit*> SoldiersOf(Team& team) {
  std::vector<Unit*> out;
  for (Unit* u : team.units)
    if (u && u->type != Unit::STATUE) out.push_back(u);
  return out;
}

// Turns a unit whose own behaviour is off (the finale's actors): its figure is mirrored here.
void Face(Unit& unit, float direction) {
  unit.directionFacing = unit.intendedRunDirection = direction;
  if (!unit.skeletonAnimation) return;
  engine::SceneObject& figure = unit.skeletonAnimation->object();
  // Starts from originalScale, not the current scale, so calling this every frame does not shrink
  // or grow the figure further. The absolute value below leaves the sign to `direction` alone,
  // which must be 1 or -1.
  engine::Vec3 scale = unit.originalScale * Game::BattlefieldScale(unit.y());
  scale.x = std::fabs(scale.x) * direction;
  figure.SetLocalScale(scale);
}

void ClearBuildQueue(Team& team) {
  // The queue and its counts are emptied together so that they cannot disagree.
  team.buildQueue.clear();
  team.numberOfUnitsInBuildQueues.clear();
}
}  // namespace

float GiantBossLevel::Now() const { return static_cast<float>(engine::Clock::Now()); }

void GiantBossLevel::PlaySound(const char* name, float volume, bool onlyIfOnScreen, engine::Vec3 at) {
  SoundHooks::PlayRandomSound(name, at, volume, onlyIfOnScreen, 1, Group::DEFAULT);
}

// ---- End-of-battle wishes ----

bool GiantBossLevel::ShouldUnitCheer(Unit& unit) {
  // Giants do not cheer even when their side has won.
  if (unit.type == Unit::GIANT || unit.type == Unit::GIANT_BOSS || unit.type == Unit::GIANT_LEADER) return false;
  Game* game = Game::instance;
  return game && game->winningTeam && unit.team == game->winningTeam;
}

bool GiantBossLevel::ShouldUnitStandStill(Unit& unit) {
  Game* game = Game::instance;
  if (!game) return false;
  // hasSpawnedSuperGiant is set when the statue breaks but `giant` only when the boss appears, so
  // the player's units are held for the time between the two, and again from the start of the
  // finale.
  if (unit.team == game->friendlyTeam.get() && (hasStartedWinSequence || (hasSpawnedSuperGiant && !giant)))
    return true;
  return game->winningTeam && unit.team == game->winningTeam;
}

// ---- The scene ----

void GiantBossLevel::LoadBackground() {
  Level::LoadBackground();
  AddEndBossEffects(middlegroundObject, backgroundObject);
}

// ---- The referee ----

void GiantBossLevel::OnFrame() {
  Level::OnFrame();
  Game* game = Game::instance;
  if (!game || !game->enemyTeam) return;
  // The broken statue's side earns nothing more: the boss is all that is left of it.
  if (hasSpawnedSuperGiant) game->enemyTeam->gold = 0;
  if (UserInterface::debugCommandsEnabled && engine::Input::GetKeyDown("h")) DevelopmentShortcut();
}

void GiantBossLevel::DevelopmentShortcut() {
  // Marking the groups as spawned keeps further waves out. The statue's zero health then meets the
  // break test at the next win check, and once the boss exists its health is zeroed as well.
  for (SpawnGroup& group : friendlyTeam.spawnGroups) group.hasSpawned = true;
  desperationSpawnGroup.hasSpawned = true;
  Game* game = Game::instance;
  if (game && game->enemyStatue) game->enemyStatue->health = 0;
  if (giant) giant->health = 0;
}

void GiantBossLevel::UpdateSpawnGroups() {
  // After the break the field belongs to the boss, so no further group may arrive behind
  // KillEnemySoldiers.
  if (!hasSpawnedSuperGiant) Level::UpdateSpawnGroups();
}

void GiantBossLevel::UpdateWinCondition() {
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam || !game->enemyTeam) return;
  // The latest phase is tested first, because hasSpawnedSuperGiant stays true during the finale
  // and would otherwise catch it.
  if (hasStartedWinSequence) {
    if (state) (this->*state)();
    // The view follows the boss until the grab begins. After that the camera rests and the
    // close-up does the framing.
    if (!isCameraLookingAtHoplan && giant) PullCameraTowards(giant->x());
    DeselectUnit();
  } else if (hasSpawnedSuperGiant) {
    // isGiantAlive tells a boss that has fallen from one that has not arrived yet: it is set only
    // in SpawnGiant, so an empty `giant` before that means waiting, not victory.
    if (isGiantAlive && (!giant || !giant->object().activeInHierarchy() || giant->IsDead())) {
      state = &GiantBossLevel::EndSequenceBegin;
      (this->*state)();
    } else if (!giant) {
      DeselectUnit();
      const float statueX = game->enemyStatue ? game->enemyStatue->x() : game->enemyStatuePlacementX;
      PullCameraTowards(statueX - 4.5f);
    }
  } else if (Unit* statue = game->enemyStatue;
             statue && engine::IsBelowFraction(statue->health, STATUE_BREAK_FRACTION, statue->maxHealth)) {
    BreakStatue();
  }
  // The player's own statue may still fall at any moment before the win screen.
  if (!game->hasEnded && game->friendlyStatue && game->friendlyStatue->IsDead()) game->Lose();
}

void GiantBossLevel::PullCameraTowards(float x) {
  Game* game = Game::instance;
  const float W = Game::ScreenWidth();
  // The target is kept half a screen inside both edges. The right edge is applied last, so it wins
  // where the two limits conflict.
  float target = std::max(ScreenEdge::RightX(game->screenEdgeLeft) + W / 2, x);
  target = std::min(ScreenEdge::LeftX(game->screenEdgeRight) - W / 2, target);
  const float cam = game->CameraX();
  // Each call covers a tenth of the remaining way: from 0 towards 10 the camera goes to 1, then
  // 1.9, then 2.71. The move therefore needs repeated calls to finish.
  game->SetCameraPosition(cam + (target - cam) * 0.1f, 1);
}

void GiantBossLevel::DeselectUnit() {
  if (UserInterface::instance) UserInterface::instance->DeselectUnit();
  else if (Game::instance && Game::instance->friendlyTeam) Game::instance->friendlyTeam->SetUnitSelected(nullptr);
}

void GiantBossLevel::KillEnemySoldiers() {
  // Dereferenced without a check: both callers are reached from UpdateWinCondition, which has
  // already made sure that the game and the enemy team exist.
  Team& enemy = *Game::instance->enemyTeam;
  for (Unit* u : SoldiersOf(enemy)) u->Kill(false, 1, false);
  ClearBuildQueue(enemy);
}

// ---- The break and the boss's entrance ----

engine::Animator* GiantBossLevel::BreakApartAnimator() const {
  Game* game = Game::instance;
  if (!game || !game->enemyStatue) return nullptr;
  // The search has to include inactive children, since BreakStatue is what switches the animator's
  // object on.
  return game->enemyStatue->object().GetComponentInChildren<engine::Animator>(true);
}

void GiantBossLevel::BreakStatue() {
  Game* game = Game::instance;
  Unit* statue = game->enemyStatue;
  if (engine::Animator* animator = BreakApartAnimator()) {
    animator->object().SetActive(true);
    // At the statue's depth, as the stone it replaces.
    engine::Vec3 p = animator->object().position();
    animator->object().SetPosition({p.x, p.y, statue->y()});
    animator->SetTrigger("BreakApart");
  }
  PlaySound("GiantStatueBreak", 0.7f, false, statue->position());
  // Only the intact stone's renderer is hidden. The statue object must stay, because later steps
  // use its position and look up the blast and the giant among its children.
  if (auto* s = dynamic_cast<Statue*>(statue); s && s->renderer) s->renderer->object().SetActive(false);
  // From here UpdateWinCondition no longer reaches the break test, so this method runs once, and
  // UpdateSpawnGroups stops sending waves.
  hasSpawnedSuperGiant = true;
  if (statue->healthBar) statue->healthBar->Hide();
  KillEnemySoldiers();
  // Both delays count from the break, while the delays in SwitchGiantWithSkeletonUnit count from
  // the release. The boss thus appears RELEASE_DELAY + BOSS_DELAY after the break.
  Invoke(EXPLOSION_DELAY, [this] { Explosion(); });
  Invoke(RELEASE_DELAY, [this] { SwitchGiantWithSkeletonUnit(); });
}

void GiantBossLevel::Explosion() {
  Game* game = Game::instance;
  if (!game || !game->enemyStatue) return;
  engine::SceneObject& statue = game->enemyStatue->object();
  if (auto* blast = statue.GetComponentInChildren<engine::ParticleSystem>(true)) {
    blast->object().SetActive(true);
    // The whole particle budget goes out in one burst.
    blast->Emit(blast->settings.maxParticles);
  }
  PlaySound("GiantStatueBreak2", 0.7f, false, statue.position());
}

void GiantBossLevel::SwitchGiantWithSkeletonUnit() {
  Game* game = Game::instance;
  if (!game || !game->enemyStatue) return;
  engine::SceneObject& statue = game->enemyStatue->object();
  engine::Animator* animator = BreakApartAnimator();
  // The figure inside takes the depth of the broken stone, or the statue's own depth if there is
  // no animator.
  const float z = animator ? animator->object().position().z : statue.position().z;
  if (animator) animator->object().SetActive(false);
  // The giant that was inside the stone: a figure of the statue that climbs out and roars.
  if (engine::SceneObject* inside = statue.FindPath("Giant")) {
    inside->SetActive(true);
    engine::Vec3 p = inside->position();
    inside->SetPosition({p.x, p.y, z});
  }
  if (game->backgroundMusic) {
    game->backgroundMusic->SetClip(giantBossMusic);
    game->backgroundMusic->Play();
  }
  Invoke(KNOCK_BACK_DELAY, [this] { HitUnits(KNOCK_BACK_DAMAGE); });
  Invoke(BACKGROUND_CHANGE_DELAY, [this] { BackgroundChange(); });
  Invoke(BOSS_DELAY, [this] { SpawnGiant(); });
}

void GiantBossLevel::HitUnits(float damage) {
  Game* game = Game::instance;
  if (!game || !game->enemyStatue || !game->friendlyTeam) return;
  const engine::Vec3 s = game->enemyStatue->position();
  for (Unit* u : SoldiersOf(*game->friendlyTeam)) {
    const engine::Vec3 p = u->position();
    // Only units closer than the range and to the left of the statue are hit. One standing exactly
    // at the range, or level with the statue in x, is spared.
    if (std::hypot(p.x - s.x, p.y - s.y) >= KNOCK_BACK_RANGE || p.x >= s.x) continue;
    u->Damage(damage, -1, nullptr, false, true);
    if (u->rigidbody2d && !u->IsFalling()) {
      const float away = p.x - s.x < 0 ? -1.0f : 1.0f;
      // For a random value between 0 and 1 the force lies between 2 * 160 = 320 and 4.5 * 160 =
      // 720, so the line of soldiers scatters unevenly. Falling units get no push but are still
      // damaged and stunned.
      u->rigidbody2d->AddForce({(2.5f * engine::Random::Engine().Value() + 2) * 160 * away, 0});
    }
    u->Stun(2, true);
  }
}

void GiantBossLevel::BackgroundChange() {
  // These triggers are the ones AddEndBossEffects registered in LoadBackground, and the names must
  // match.
  if (middlegroundObject)
    if (auto* a = middlegroundObject->GetComponentInChildren<engine::Animator>(true)) a->SetTrigger("EndBossParticles");
  if (backgroundObject)
    if (auto* a = backgroundObject->GetComponentInChildren<engine::Animator>(true)) a->SetTrigger("EndBossParticles2");
  PlaySound("EndExplosion", 6, true, SoundHooks::cameraPosition);
}

void GiantBossLevel::SpawnGiant() {
  Game* game = Game::instance;
  // The player's statue can fall during the delays. The battle is then over and no boss may enter.
  if (!game || !game->enemyTeam || game->hasEnded) return;
  Unit* boss = game->enemyTeam->BuildUnit(Unit::GIANT_BOSS, false);
  if (!boss) return;
  // The boss takes the place of the giant that climbed out of the stone.
  engine::SceneObject* inside = game->enemyStatue ? game->enemyStatue->object().FindPath("Giant") : nullptr;
  const engine::Vec3 from = inside ? inside->position()
                                   : engine::Vec3{game->enemyStatuePlacementX, boss->y(), 0};
  if (inside) inside->SetActive(false);
  // Only x is taken from the climbing figure. The boss keeps the height and depth it was built
  // with.
  boss->SetPosition({from.x, boss->y(), boss->position().z});
  Face(*boss, -1);
  boss->Attack();
  boss->PlayAnimation("Giant-Attack2", false, 1, 0);
  // Set last, once the boss is in place: from the next check on UpdateWinCondition stops holding
  // the camera at the statue and starts watching for the boss's fall.
  giant = boss;
  isGiantAlive = true;
}

// ---- Finale ----

void GiantBossLevel::Transition(State next) {
  // The new step first runs at the next win check, with its elapsed time counted from now.
  // Assigning `state` directly would leave it the old step's time.
  state = next;
  timeOfStateChange = Now();
}

void GiantBossLevel::EndSequenceBegin() {
  Game* game = Game::instance;
  // Sends later win checks to `state`, so this step is not entered again.
  hasStartedWinSequence = true;
  timeOfStateChange = Now();
  KillEnemySoldiers();
  // Whatever blow felled it, the boss is not dead yet: it stands dazed for the hero.
  if (giant) giant->PlayAnimation("Giant-Stunned", true);
  game->enemyTeam->gold = 0;
  DeselectUnit();
  Transition(&GiantBossLevel::MoveCameraToFocusOnGiant);
}

void GiantBossLevel::MoveCameraToFocusOnGiant() {
  DeselectUnit();
  // Only waits two seconds. The camera move itself comes from UpdateWinCondition, which pulls
  // towards the boss on each check.
  if (Now() - timeOfStateChange > 2) Transition(&GiantBossLevel::SpawnHoplan);
}

void GiantBossLevel::SpawnHoplan() {
  Game* game = Game::instance;
  DeselectUnit();
  hoplan = Unit::CreateUnit(Unit::HOPLAN);
  if (!hoplan || !giant) {
    Transition(&GiantBossLevel::FadeOut);  // no hero to show: straight to the fade
    return;
  }
  // Set up as a soldier of the player's side (figure, upgrades), then held out of its
  // army and its own behaviour: the finale moves it.
  hoplan->Init(game->friendlyTeam.get());
  // Disabled only after Init has set the unit up, so from here nothing but the finale's steps
  // moves it.
  hoplan->SetEnabled(false);
  // A full screen width to the left, so with the view centred on the boss the hero starts out of
  // sight and runs in.
  hoplan->SetPosition({giant->x() - Game::ScreenWidth(), giant->y(), 0});
  hoplan->SetSkin("Hoplan");
  if (hoplan->skeletonAnimation) {
    hoplan->SetToSetupPose();
    hoplan->SetSlotsFromCampaignData(hoplan->skeletonAnimation);
    // Drawn at the boss's depth, so neither hides behind what stands between them.
    engine::SceneObject& figure = hoplan->skeletonAnimation->object();
    engine::Vec3 p = figure.position();
    figure.SetPosition({p.x, p.y, giant->y()});
  }
  if (auto* spearman = dynamic_cast<Hoplan*>(hoplan); spearman && spearman->madnessEffect)
    spearman->madnessEffect->SetActive(false);
  Face(*hoplan, 1);
  if (hoplan->rigidbody2d) hoplan->rigidbody2d->SetKinematic(true);
  // The boss is no longer anyone's to fight: it waits, held, for the hero.
  auto& list = game->enemyTeam->units;
  list.erase(std::remove(list.begin(), list.end(), giant), list.end());
  giant->SetEnabled(false);
  if (giant->rigidbody2d) {
    // Leftover motion is cleared before the body turns kinematic, so the boss does not drift while
    // it is held.
    giant->rigidbody2d->SetVelocity({0, 0});
    giant->rigidbody2d->SetKinematic(true);
  }
  hoplan->PlayAnimation("Hoplan-Run", true);
  DisableAllInteractions();
  if (UserInterface* ui = UserInterface::instance) {
    // The finale steers the view from here, so the player's own dragging and selecting must not
    // compete with it.
    ui->isUnitSelectionEnabled = false;
    ui->isCameraMovementEnabled = false;
  }
  Transition(&GiantBossLevel::RunHoplanTowardsGiant);
}

void GiantBossLevel::RunHoplanTowardsGiant() {
  DeselectUnit();
  if (!firstLineScheduled_) {
    // This step runs on each check, but the line must be scheduled once.
    firstLineScheduled_ = true;
    Invoke(1.5, [this] {
      if (endSequenceAudio != 0) return;
      PlaySound("EndSequence1", 1, false, SoundHooks::cameraPosition);
      // Opens the chain of sounds: the laugh needs a count of 1 and leaves 2, the second line
      // needs 2 and leaves 3, and so on up to the boss's death at 5.
      endSequenceAudio = 1;
    });
  }
  const engine::Vec3 boss = giant->position();
  const engine::Vec3 target{boss.x - 2.9f, boss.y, boss.z};
  engine::Vec3 p = hoplan->position();
  const float toTarget = target.x - p.x;
  // The window is 0.4 wide and the hero covers 2.5 units a second, so a frame shorter than 0.16
  // seconds cannot carry him past it. The snap below then puts him exactly 2.9 to the left of the
  // boss.
  if (std::fabs(toTarget) < 0.2f) {
    hoplan->SetPosition({target.x, target.y, p.z});
    Transition(&GiantBossLevel::StopAndStartTheGrab);
    return;
  }
  p.x += engine::Clock::Delta() * 2.5f * (toTarget > 0 ? 1.0f : -1.0f);
  hoplan->SetPosition(p);
  if (hoplan->rigidbody2d) hoplan->rigidbody2d->SetKinematic(true);
  Face(*hoplan, giant->x() > p.x ? 1 : -1);
  Face(*giant, giant->x() > p.x ? -1 : 1);
}

void GiantBossLevel::StopAndStartTheGrab() {
  DeselectUnit();
  // This step lasts a single check: it starts both animations together and hands over, so that
  // neither is restarted while it plays.
  hoplan->PlayAnimation("Hoplan-Lifted", false);
  giant->PlayAnimation("Giant-Grabbng-Hoplan", false);
  if (endSequenceAudio == 1) {
    PlaySound("GiantBossLaugh", 4, true, giant->position());
    endSequenceAudio = 2;
  }
  // Stops the pull towards the boss in UpdateWinCondition, which would otherwise move the camera
  // under the later zoom.
  isCameraLookingAtHoplan = true;
  Transition(&GiantBossLevel::WaitForAnimationToPlayOut);
}

bool GiantBossLevel::IsScreenHeld() const {
  // The headless player's press counts like a mouse button or a finger.
  if (autoTapHeld_ || engine::Input::GetMouseButton(0)) return true;
  // A finger lifted this frame is still listed, as ended: it holds nothing.
  const auto& touches = engine::Input::touches();
  return std::any_of(touches.begin(), touches.end(),
                     [](const engine::Touch& t) { return t.phase != engine::TouchPhase::ENDED; });
}

void GiantBossLevel::WaitForAnimationToPlayOut() {
  DeselectUnit();
  Game* game = Game::instance;
  const float now = Now();
  // Elapsed time picks the stage: only the lift up to 2.5 seconds, the tapping struggle up to 4.5,
  // normal speed up to 8, the zoom up to 11, then the fade. The chain below tests the latest stage
  // first, so each moment falls into one branch.
  const float t = now - timeOfStateChange;
  // The hero hangs in the giant's grip: lifted off the ground over the first second.
  if (hoplan && hoplan->skeletonAnimation) {
    engine::SceneObject& figure = hoplan->skeletonAnimation->object();
    const engine::Vec3 p = figure.localPosition();
    // The height is set from the elapsed time, not added to, so repeated calls do not pile up: at
    // 0.5 seconds it is half of HERO_LIFT. Only the figure rises, and the unit's own position
    // stays on the ground.
    figure.SetLocalPosition({p.x, Lerp(0, HERO_LIFT, std::min(t, 1.0f)), p.z});
  }
  // Stands outside the chain because it falls within the stage that begins at 4.5 seconds, after
  // the fourth line has left the count at 5.
  if (t > 5 && endSequenceAudio == 5) {
    PlaySound("GiantBossDeath", 3, true, giant ? giant->position() : SoundHooks::cameraPosition);
    endSequenceAudio = 6;
  }
  if (t > 11) {
    // FadeOut looks the curtain up by this same tag, so one that already exists is used instead of
    // adding a second.
    if (!engine::World::Current().FindWithTag(FadeOutIn::TAG)) FadeOutIn::Create(engine::World::Current(), 0);
    Transition(&GiantBossLevel::FadeOut);
  } else if (t > 8) {
    // A slow zoom onto the hero.
    if (game->camera && hoplan) {
      BattleCamera& rig = *game->camera;
      // A size of 0 means no close-up yet, so the zoom starts from the normal size. Each call then
      // covers half a percent of the way to 1.
      rig.closeUpSize = Lerp(rig.closeUpSize > 0 ? rig.closeUpSize : BattleCamera::ORTHOGRAPHIC_SIZE, 1, 0.005f);
      const engine::Vec3 cam = rig.object().position();
      const engine::Vec3 h = hoplan->position();
      rig.closeUpOffset = {Lerp(rig.closeUpOffset.x, h.x - cam.x, 0.005f),
                           Lerp(rig.closeUpOffset.y, h.y + 1.2f - cam.y - BattleCamera::CENTRE_Y, 0.005f)};
    }
  } else if (t > 4.5f) {
    // The struggle may have left the clock slowed or nearly stopped, so full speed is restored
    // here whatever the last tap did.
    engine::Clock::SetScale(1);
    if (tapPrompt_) tapPrompt_->SetActive(false);
    if (endSequenceAudio == 4) {
      PlaySound("EndSequence4", 1, true, hoplan ? hoplan->position() : SoundHooks::cameraPosition);
      endSequenceAudio = 5;
    }
  } else if (t > 2.5f) {
    // The action runs only right after a tap.
    const float goal = now - lastScreenTapTime < TAP_GAP ? 1.0f : 0.0f;
    // Moves 40 percent of the way to the goal on each call: without a tap, full speed drops to
    // 0.6, 0.36, then 0.216.
    engine::Clock::SetScale(Lerp(engine::Clock::Scale(), goal, 0.4f));
    if (!tapPrompt_) tapPrompt_ = &MakeTapPrompt(world());
    tapPrompt_->SetActive(true);
    if (IsScreenHeld()) {
      // While the screen stays held, this renews the tap time each time the gap has passed, so the
      // action keeps running. screenTapped lets that hold add only one to totalTaps.
      if (now - lastScreenTapTime > TAP_GAP) {
        lastScreenTapTime = now;
        if (!screenTapped) {
          screenTapped = true;
          totalTaps += 1;
        }
        const engine::Vec3 at = hoplan ? hoplan->position() : SoundHooks::cameraPosition;
        // The third line needs the fourth tap and the second line needs the second. The count
        // admits one of them at a time, so quick tapping cannot skip a line.
        if (endSequenceAudio == 3 && totalTaps > 3) {
          PlaySound("EndSequence3", 1, true, at);
          endSequenceAudio = 4;
        } else if (endSequenceAudio == 2 && totalTaps > 1) {
          PlaySound("EndSequence2", 1, true, at);
          endSequenceAudio = 3;
        }
      }
    } else {
      // Letting go arms the next press to count as a new tap.
      screenTapped = false;
    }
  }
}

void GiantBossLevel::FadeOut() {
  DeselectUnit();
  const float t = Now() - timeOfStateChange;
  if (t > 3 && !fadeStarted_) {
    fadeStarted_ = true;
    // SpawnHoplan can lead here without creating a curtain. If none is found, the win below still
    // comes at five seconds.
    if (engine::SceneObject* fade = engine::World::Current().FindWithTag(FadeOutIn::TAG))
      if (auto* curtain = fade->GetComponent<FadeOutIn>()) curtain->FadeIn();
  }
  if (t > 5) {
    Game* game = Game::instance;
    // The finale is the win: the battle is decided for the player's side (no statue falls).
    game->winningTeam = game->friendlyTeam.get();
    // Must be set before this step returns: UpdateWinCondition then checks the player's statue,
    // and hasEnded keeps its fall from turning the win into a loss.
    game->hasEnded = true;
    // Leaving this step makes sure DelayedWin is called once.
    Transition(&GiantBossLevel::Finish);
    game->DelayedWin();
  }
}

// The last step, which has no way out. It keeps the selection empty for as long as win checks
// continue.
void GiantBossLevel::Finish() { DeselectUnit(); }

// ---- The headless player ----

void GiantBossLevel::PlayAsThePlayer() {
  // The struggle moves on only with taps: press whenever a new tap would count, let go at once.
  if (state != &GiantBossLevel::WaitForAnimationToPlayOut) {
    autoTapHeld_ = false;
    return;
  }
  // Presses on one call and lets go on the next, which clears screenTapped so that the following
  // press counts. The gap test is the same as in WaitForAnimationToPlayOut, so no press comes too
  // early.
  autoTapHeld_ = !autoTapHeld_ && Now() - lastScreenTapTime > TAP_GAP;
}

}  // namespace veloria
