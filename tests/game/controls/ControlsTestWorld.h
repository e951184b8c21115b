// A battle with the player's controls in a world of its own: the battle scene of a level with
// the HUD and the input hub installed as the game does, the recording services of the battle
// tests, and helpers that tap, touch and press keys frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/controls/BattleControls.h"
#include "game/controls/Hud.h"
#include "game/controls/Replay.h"
#include "game/controls/ScreenPoints.h"
#include "game/controls/UnitCommands.h"
#include "game/controls/UserInterface.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace veloria::testing {

// The pause key as the game wires it: Escape through the input.
struct ControlHooks : RecordingHooks {
  bool EscapeKeyDown() override { return engine::Input::BackKeyDown(); }
};

class ControlsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    UnitServices::Reset();
    savedCommands = UnitCommands::Get();
    engine::Input::Reset();
    engine::Input::SetTouchSupported(true);
    engine::Screen::SetSize(1280, 720);
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    art::RegisterArtTemplates(templates);
    RegisterLevelTemplates(templates);
    RegisterTestUnits(templates);
    BattleHooks::Set(&hooks);
    Services::Set(&hooks);
    SoundHooks::SetSink(&hooks);
    engine::Localization::Load();
    engine::Log::Clear();
    engine::Random::Engine().Seed(1234);
    UserInterface::debugCommandsEnabled = false;
  }
  void TearDown() override {
    Replay::StopRecording();
    world.reset();
    AssetCache::Clear();
    BattleHooks::Set(nullptr);
    Services::Set(nullptr);
    SoundHooks::SetSink(nullptr);
    engine::Store::SetInstance(nullptr);
    CampaignData::ResetStaticState();
    UnitServices::Reset();
    UnitCommands::Get() = savedCommands;
    engine::Input::Reset();
    engine::Input::SetTouchSupported(false);
    UserInterface::debugCommandsEnabled = false;
    Game::levelToLoad = "Level1";
  }

  // The battle of `level` with the controls, its scroll closed and the clock running.
  Game& StartBattle(const std::string& level, bool closeScroll = true) {
    Game::levelToLoad = level;
    BuildBattleScene(*world);
    hud = InstallBattleControls(*world);
    game = world->FindComponent<Game>();
    Frame();
    ui = UserInterface::instance;
    if (closeScroll) {
      game->hud->startOfGameScroll->Close();
      Frame();
    }
    return *game;
  }

  void Frame(double seconds = 1.0 / 60) {
    seconds = Replay::FrameTime(seconds);
    engine::Input::BeginFrame(static_cast<float>(seconds));
    for (auto& f : pending) f();
    pending.clear();
    world->Frame(seconds);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // Input of the next frame.
  void Next(std::function<void()> f) { pending.push_back(std::move(f)); }
  void TouchDown(int finger, engine::Vec2 at) {
    Next([=] { engine::Input::InjectTouch(finger, engine::TouchAction::DOWN, at); });
  }
  void TouchMove(int finger, engine::Vec2 at) {
    Next([=] { engine::Input::InjectTouch(finger, engine::TouchAction::MOVE, at); });
  }
  void TouchUp(int finger, engine::Vec2 at) {
    Next([=] { engine::Input::InjectTouch(finger, engine::TouchAction::UP, at); });
  }
  void Key(const std::string& key, bool down) {
    Next([=] { engine::Input::InjectKey(key, down); });
  }
  // A finger down and up on a screen point over two frames.
  void TapScreen(engine::Vec2 at) {
    TouchDown(1, at);
    Frame();
    TouchUp(1, at);
    Frame();
  }
  engine::Vec2 ScreenOf(engine::Vec3 world) const { return WorldToScreenPoint(world); }
  engine::Vec2 ScreenOfWorld(engine::Vec3 world) const { return WorldToScreenPoint(world); }
  // The screen centre of a HUD object (bottom-left pixels).
  engine::Vec2 ScreenOfPath(const std::string& path) {
    engine::SceneObject* o = world->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    engine::UiRect r;
    if (!o || !engine::UiLayout::ScreenRect(*o, r)) return {};
    return r.centre();
  }
  // A friendly soldier of `type` standing at (x, y).
  Unit* Soldier(Unit::Type type, float x, float y) {
    Unit* u = game->friendlyTeam->BuildUnit(type, true);
    EXPECT_NE(u, nullptr);
    if (u) u->SetPosition({x, y, 0});
    return u;
  }

  engine::TemplateRegistry templates;
  engine::SceneRegistry scenes;
  std::unique_ptr<engine::World> world;
  ControlHooks hooks;
  Game* game = nullptr;
  Hud* hud = nullptr;
  UserInterface* ui = nullptr;
  std::vector<std::function<void()>> pending;
  UnitCommands savedCommands;
};

}  // namespace veloria::testing
