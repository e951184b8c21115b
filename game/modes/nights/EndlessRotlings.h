// One night of the night-survival mode: the level darkens the sky, sends one wave of undead
// over the first half of the night, lets the moon sink and the stars fade while the night runs
// out (faster once the field is clear), declares the night won, saves the survivors for the
// next night and plays a sunrise. Lightning strikes now and then all night. The night is lost
// only when the player's statue falls.
//
// Sections (EndlessRotlings.cpp): start of the night | states | spawning | win | sky and
// lightning. The wave's make-up is in Waves.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/Level.h"

namespace engine {
class ParticleSystem;
class RendererComponent;
class SceneObject;
}  // namespace engine

namespace veloria {

// The flare light of the sunrise: brightens the whole view by its intensity above 1.
class SunriseLight : public engine::Component {
 public:
  float intensity = 1;
  engine::RendererComponent* overlay = nullptr;
  void OnLateFrame() override;
};

// The night background's stars, which fade out over the night.
class EndlessRotlingsNightBackground : public engine::Component {
 public:
  engine::SceneObject* stars = nullptr;
};

// Marks the rain's holder; the emitter is its child.
class Rain : public engine::Component {};

// One entry of the wave catalogue.
struct WaveUnit {
  Unit::Type unitType = Unit::ZOMBIE;
  int value = 1;  // rating points one unit costs
  int levelBeforeCanBeSeen = 0;
  int maxNumber = 0;
};

class EndlessRotlings : public Level {
 public:
  using State = void (EndlessRotlings::*)();

  // ---- Fields, in declaration order ----
  engine::SceneObject* moon = nullptr;
  engine::SceneObject* sun = nullptr;
  SunriseLight* light = nullptr;
  float lightIntensityNormal = 1;
  float lightIntensityPeak = 2;
  float sunriseCameraPosition = 2;
  engine::Vec3 sunPositionBeforeRising{-6.5f, -4.5f, 0};
  engine::Vec3 sunPositionEnd{-5.0f, 1.6f, 0};
  float nightTime = 180;
  float sunSetPositionY = -1.85f;
  engine::Vec3 originalSunPosition;
  State state = nullptr;
  float timeInState = 0;
  engine::ParticleSystem* rain = nullptr;
  float scalingFactor = 1.5f;
  int scalingPeriod = 4;
  std::vector<WaveUnit> waveUnits;
  int numUnitsSpawned = 0;
  int numUnitsToSpawn = 0;
  int currentDay = 0;
  std::vector<std::string> endlessLevelMusic;
  static inline int zombiesKilledBefore = 0;
  EndlessRotlingsNightBackground* rotlingsBackground = nullptr;
  float timeOfLastLightningStrike = 0;
  float nextLightningStrike = 0;
  engine::Vec3 lightningTop, lightningBottom;
  std::vector<engine::RendererComponent*> starRenderers;
  // Where the moon hangs (camera space) when the night begins.
  engine::Vec3 moonPosition{5.5f, 3.0f, 0};

  // What the last night's wave was (the battle runner's report).
  std::vector<Unit::Type> lastWave;

  // ---- Level overrides ----
  GAME_TYPE GetGameType() override { return GAME_TYPE::ENDLESS_ROTLINGS; }
  void LoadBackground() override;
  void DestroyBackground() override;
  void UpdateWinCondition() override;
  void EndOfGameCheeringAndStatueFall() override {}
  void LoadAi() override;
  void OnStart() override;
  void OnFrame() override;

  // ---- States ----
  void Transition(State next);
  void Begin();
  void SpawnWaves();
  void Night();
  void WaitForWin();
  void Sunrise();
  void End() {}
  void Win();
  // The development key's end of the night: straight to the win step, as if the night ran out.
  void EndNightNow();

  // ---- Spawning ----
  Unit* RiserSpawn(bool insideFriendlyArmy);
  Unit* SpawnUnit(Unit::Type type);
  Unit* BuildUnit(Unit::Type type);
  void SpawnWave(float timeToSpawnOver, float delay);
  void BuildUnitDelayed(Unit::Type type, float delay);
  // The strength factor of the undead on a night (day is zero-based).
  float StrengthMultiplier(int day) const;

  // ---- Waves (Waves.cpp) ----
  static int GetWaveRating(int day);
  std::vector<Unit::Type> StandardWave(int rating, int day);
  static std::vector<Unit::Type> PickUnseen(const std::vector<Unit::Type>& types);
  static std::vector<Unit::Type> PickN(const std::vector<Unit::Type>& types, int n);
  std::vector<Unit::Type> BuildWave(int rating, const std::vector<Unit::Type>& types, bool shouldThrowInAFewRotlings);
  std::vector<WaveUnit> GetWaveUnitsFromTypes(const std::vector<Unit::Type>& types) const;
  // The number of units of each entry that its weight's share of the rating buys.
  static std::vector<int> ShareBudget(int rating, const std::vector<WaveUnit>& entries, const std::vector<float>& weights);

  // ---- Sky and lightning ----
  void UpdateLightning();
  void LightningMultipleStrikes();
  void LightningStrike();

  // The running night level, if the current level is one.
  static EndlessRotlings* Current();

 private:
  void StartOfNight();
  void RestoreArmy();
  void BuildStartingArmy();
  void SetBackgroundColour(engine::Color c);
  engine::Color BackgroundColour() const;
  bool started_ = false;
};

}  // namespace veloria
