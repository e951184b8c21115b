// A world for the campaign screens: a fresh in-memory store, the stores at their start-up
// values, the terms of the game, and recording services (scene loads, sounds, achievements).
// A test builds one screen the way the game's scene does and plays frames of real time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/controls/UserInterface.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/screens/campaign/GemRewardEffect.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "game/screens/campaign/MapTrail.h"
#include "game/services/GameServices.h"

namespace veloria::testing {

// The game's own services (trail reset, the empty slot's difficulty choice) plus recording.
struct ScreenServices : GameServices, BattleHooks, SoundHooks::Sink {
  std::vector<std::string> scenes, sounds, achievements;
  std::string previous;
  void LoadLevel(const std::string& name, bool, float) override { scenes.push_back(name); }
  std::string PreviousLevel() override { return previous; }
  void UnlockAchievement(const std::string& name) override { achievements.push_back(name); }
  void PlayRandomSound(const std::string& sound, engine::Vec3, float, bool, int, SoundHooks::MIXER_GROUP) override {
    sounds.push_back(sound);
  }
  bool Played(const std::string& sound) const { return std::count(sounds.begin(), sounds.end(), sound) > 0; }
};

class CampaignScreensWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    ShopData::ResetStaticState();
    MapTrail::Reset();
    engine::Input::Reset();
    engine::Localization::Load();
    Services::Set(&services);
    BattleHooks::Set(&services);
    SoundHooks::SetSink(&services);
    RegisterCampaignScenes();
    GemRewardEffect::gemBalance = [] { return ShopData::GetGems(); };
    UserInterface::debugCommandsEnabled = false;
    world = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world.reset();
    Services::Set(nullptr);
    BattleHooks::Set(nullptr);
    SoundHooks::SetSink(nullptr);
    GemRewardEffect::gemBalance = nullptr;
    UserInterface::debugCommandsEnabled = false;
    engine::Input::Reset();
    engine::Store::SetInstance(nullptr);
    CampaignData::ResetStaticState();
    ShopData::ResetStaticState();
    MapTrail::Reset();
  }

  // A slot saved as the player left it.
  void StoreSlot(int slot, int level, int difficulty = 0, double time = 0, int points = 0) {
    CampaignData::SetSaveSlot(slot);
    CampaignData::Load();
    CampaignData::level = level;
    CampaignData::difficulty = difficulty;
    CampaignData::time = time;
    CampaignData::upgradePoints = points;
    CampaignData::Save();
  }

  // A screen loaded as the game loads it (its components start once it is all built).
  void OpenScene(const std::string& name) {
    world->LoadScene(name);
    Frame();
    Frame();
  }

  void Frame(double seconds = 1.0 / 60) {
    engine::Input::BeginFrame(static_cast<float>(seconds));
    for (const auto& key : released_) engine::Input::InjectKey(key, false);
    for (const auto& key : keys_) engine::Input::InjectKey(key, true);
    released_ = std::move(keys_);
    keys_.clear();
    world->Frame(seconds);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
  }
  // A key pressed for the next frame.
  void Press(const std::string& key) { keys_.push_back(key); }
  template <class T> T& Find() {
    T* found = world->FindComponent<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }

  ScreenServices services;
  std::unique_ptr<engine::World> world;

 private:
  std::vector<std::string> keys_, released_;
};

}  // namespace veloria::testing
