// A battle fought by hand — built from the HUD, a soldier steered with keys and mouse, a stance
// change — recorded, written, read back and played again in a fresh world: it ends in the
// same state. A replay of another build is refused.
#include "tests/game/controls/ControlsTestWorld.h"

#include <cstdio>
#include <filesystem>

#include "game/controls/HudBuilder.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

constexpr float MID = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;

class ReplayTest : public ControlsWorld {
 protected:
  void Click(engine::Vec2 at) {
    Next([=] {
      engine::Input::InjectMouseMove(at);
      engine::Input::InjectMouseButton(engine::Input::LEFT_BUTTON, true, at);
    });
    Frame();
    Next([=] { engine::Input::InjectMouseButton(engine::Input::LEFT_BUTTON, false, at); });
    Frame();
  }
  void Hold(const std::string& key, int frames) {
    Key(key, true);
    Frames(frames);
    Key(key, false);
    Frame();
  }

  // The scripted battle: close the scroll, build, take a soldier, fight with it, let go, attack.
  void FightByHand() {
    Game::levelToLoad = "Level3";
    BuildBattleScene(*world);
    hud = InstallBattleControls(*world);
    game = world->FindComponent<Game>();
    Frames(3);
    ui = UserInterface::instance;
    Click(ScreenOfPath("Hud/HudCanvas/Fight"));
    ASSERT_TRUE(game->hasStarted);
    Click(ScreenOfPath(std::string(HudPaths::BUILD_BUTTONS) + "/Bladekin"));
    Click(ScreenOfPath(std::string(HudPaths::BUILD_BUTTONS) + "/Miner"));
    Hold("X", 1);  // another Bladekin by its shortcut
    Frames(400);
    // The first Bladekin.
    Unit* soldier = nullptr;
    for (Unit* u : game->friendlyTeam->units)
      if (u->type == Unit::BLADEKIN) soldier = u;
    ASSERT_NE(soldier, nullptr);
    Click(ScreenOf(soldier->position()));
    ASSERT_EQ(ui->UnitSelected(), soldier);
    Hold("D", 60);
    Hold("Space", 3);
    Hold("W", 20);
    Hold("Q", 10);
    Click(ScreenOfPath("Hud/HudCanvas/SelectedUnit/Deselect"));
    ASSERT_EQ(ui->UnitSelected(), nullptr);
    Click(ScreenOfPath(std::string(HudPaths::STANCES) + "/Attack"));
    Next([] { engine::Input::InjectMouseWheel(2); });
    Frames(200);
  }
};

}  // namespace

TEST_F(ReplayTest, RecordedBattleWithDirectControlReplaysHeadlessToTheSameStateHash) {
  engine::Input::SetTouchSupported(false);
  FightByHand();
  if (HasFatalFailure()) return;
  ASSERT_NE(Replay::Recording(), nullptr);
  const ReplayData recorded = *Replay::Recording();
  EXPECT_GT(recorded.frames.size(), 700u);
  EXPECT_EQ(recorded.level, "Level3");
  EXPECT_EQ(recorded.stateHash, Replay::BattleStateHash(*world));
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "veloria_replay_test.replay";
  std::string error;
  ASSERT_TRUE(recorded.Save(file, &error)) << error;
  EXPECT_LT(std::filesystem::file_size(file), 40000u) << "runs of quiet frames are stored compactly";
  const int goldAfter = game->friendlyTeam->gold;
  const Team::Stance stanceAfter = game->friendlyTeam->stance;

  // A fresh world and fresh services, as a new run of the program.
  TearDown();
  SetUp();
  Unit::lastHealthRegenTime = 0;
  engine::Random::Engine().Seed(999);  // the replay brings its own seed
  ReplayPlayer player;
  ASSERT_TRUE(player.Load(file, &error)) << error;
  player.Install();
  BuildBattleScene(*world);
  InstallBattleControls(*world);
  ASSERT_TRUE(player.started());
  for (int guard = 0; !player.Finished() && guard < 100000; ++guard) {
    const double dt = player.NextFrameTime();
    engine::Input::BeginFrame(static_cast<float>(dt));
    player.InjectFrame();
    world->Frame(dt);
  }
  std::string message;
  EXPECT_TRUE(player.Verify(&message)) << message;
  Game* replayed = world->FindComponent<Game>();
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->friendlyTeam->gold, goldAfter);
  EXPECT_EQ(replayed->friendlyTeam->stance, stanceAfter);
  EXPECT_EQ(replayed->friendlyTeam->stance, Team::ATTACK);
  std::filesystem::remove(file);
}

TEST_F(ReplayTest, ReplayOfAnotherBuildIsRefusedWithAClearMessage) {
  ReplayData data;
  data.build = "0123456789abcdef";
  data.level = "Level3";
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "veloria_other_build.replay";
  ASSERT_TRUE(data.Save(file, nullptr));
  ReplayPlayer player;
  std::string error;
  EXPECT_FALSE(player.Load(file, &error));
  EXPECT_NE(error.find("another build"), std::string::npos) << error;
  EXPECT_NE(error.find("0123456789abcdef"), std::string::npos) << error;
  EXPECT_TRUE(player.Load(file, &error, true)) << "can still be played on request";
  std::filesystem::remove(file);
  // A broken file names itself.
  {
    std::FILE* f = std::fopen(file.string().c_str(), "w");
    std::fputs("{\"format\": 1, \"frames\": 3", f);
    std::fclose(f);
  }
  EXPECT_FALSE(player.Load(file, &error));
  EXPECT_NE(error.find("not a readable replay"), std::string::npos) << error;
  std::filesystem::remove(file);
}

TEST_F(ReplayTest, ADivergentReplaySaysSoInsteadOfPassing) {
  engine::Input::SetTouchSupported(false);
  StartBattle("Level3");
  Frames(30);
  ReplayData recorded = *Replay::Recording();
  recorded.stateHash ^= 1;  // as if the battle had ended elsewhere
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "veloria_divergent.replay";
  ASSERT_TRUE(recorded.Save(file, nullptr));
  TearDown();
  SetUp();
  ReplayPlayer player;
  std::string error;
  ASSERT_TRUE(player.Load(file, &error)) << error;
  player.Install();
  BuildBattleScene(*world);
  InstallBattleControls(*world);
  for (int guard = 0; !player.Finished() && guard < 100000; ++guard) {
    const double dt = player.NextFrameTime();
    engine::Input::BeginFrame(static_cast<float>(dt));
    player.InjectFrame();
    world->Frame(dt);
  }
  std::string message;
  EXPECT_FALSE(player.Verify(&message));
  EXPECT_NE(message.find("DIFFERS"), std::string::npos) << message;
  std::filesystem::remove(file);
}
