// The last campaign level: the enemy statue cannot simply be destroyed. Below 5 % of its health
// it breaks apart, every enemy soldier dies, and a giant climbs out, knocks the player's nearby
// soldiers back and becomes the boss. Killing the boss starts the finale: a lone spearman runs
// at the stunned boss and is grabbed, the player's taps drive the struggle through its voice
// lines, the camera closes in, the screen fades and the campaign is won.
#pragma once

#include <string>

#include "game/battle/Level.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace veloria {

class GiantBossLevel : public Level {
 public:
  using State = void (GiantBossLevel::*)();

  // The statue breaks once its health is below this fraction of its maximum.
  static constexpr float STATUE_BREAK_FRACTION = 0.05f;
  // After the break: the explosion, then the giant inside is freed.
  static constexpr float EXPLOSION_DELAY = 5.3f;
  static constexpr float RELEASE_DELAY = 6.3f;
  // After the release: the knock-back hit, the sky's change, the boss comes out.
  static constexpr float KNOCK_BACK_DELAY = 2.2f;
  static constexpr float BACKGROUND_CHANGE_DELAY = 6.5f;
  static constexpr float BOSS_DELAY = 8.5f;
  static constexpr float KNOCK_BACK_DAMAGE = 20;
  static constexpr float KNOCK_BACK_RANGE = 5;
  // The struggle: a tap counts when this long after the last accepted one.
  static constexpr float TAP_GAP = 0.4f;
  // How high the giant holds the hero it grabbed (world units above the ground).
  static constexpr float HERO_LIFT = 1.4f;

  // ---- Fields, in declaration order ----
  bool hasSpawnedSuperGiant = false;
  bool isGiantAlive = false;
  Unit* giant = nullptr;
  Unit* hoplan = nullptr;
  bool hasStartedWinSequence = false;
  float timeOfStateChange = 0;
  bool isCameraLookingAtHoplan = false;
  std::string giantBossMusic = "GiantBossMusic";
  State state = nullptr;
  int endSequenceAudio = 0;
  float lastScreenTapTime = 0;
  bool screenTapped = false;
  float totalTaps = 0;

  // ---- Level overrides ----
  bool ShouldUnitCheer(Unit& unit) override;
  bool ShouldUnitStandStill(Unit& unit) override;
  void LoadBackground() override;
  void OnFrame() override;
  void UpdateSpawnGroups() override;
  void UpdateWinCondition() override;
  void PlayAsThePlayer() override;
  bool CanPause() override { return !hasStartedWinSequence; }

  // ---- The break and the boss's entrance ----
  void BreakStatue();
  void Explosion();
  void SwitchGiantWithSkeletonUnit();
  void HitUnits(float damage);
  void BackgroundChange();
  void SpawnGiant();
  // The development key: every reinforcement spent, enemy statue and boss at 0 health.
  void DevelopmentShortcut();

  // ---- Finale steps ----
  void Transition(State next);
  void EndSequenceBegin();
  void MoveCameraToFocusOnGiant();
  void SpawnHoplan();
  void RunHoplanTowardsGiant();
  void StopAndStartTheGrab();
  void WaitForAnimationToPlayOut();
  void FadeOut();
  void Finish();

  // The struggle's input: a finger or the mouse button is down (or the headless player taps).
  bool IsScreenHeld() const;

 private:
  engine::Animator* BreakApartAnimator() const;
  void DeselectUnit();
  // The camera's x pulled a tenth of the way towards `x`, kept inside the field's view.
  void PullCameraTowards(float x);
  void KillEnemySoldiers();
  void PlaySound(const char* name, float volume, bool onlyIfOnScreen, engine::Vec3 at);
  float Now() const;
  bool firstLineScheduled_ = false;
  bool fadeStarted_ = false;
  bool autoTapHeld_ = false;
  engine::SceneObject* tapPrompt_ = nullptr;
};

}  // namespace veloria
