// A battle fought by hand — built from the HUD, a soldier steered with keys and mouse, a stance
// change — recorded, written, read back and played again in a fresh world: it ends in the
// same state. A replay of another build is refused.
#include "tests/game/controls/ControlsTestWorld.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/controls/HudBuilder.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

constexpr float MID = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;

class ReplayTest : public ControlsWorld {
 protected:
  // The pointer moves to the spot before the button goes down, and the release comes a frame
  // later, so one click takes two frames.
  void Click(engine::Vec2 at) {
    Next([=] {
      engine::Input::InjectMouseMove(at);
      engine::Input::InjectMouseButton(engine::Input::LEFT_BUTTON, true, at);
    });
    Frame();
    Next([=] { engine::Input::InjectMouseButton(engine::Input::LEFT_BUTTON, false, at); });
    Frame();
  }
  // Takes one frame more than asked, for the release: Hold("D", 60) runs 61 frames.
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
    // 400 frames are about 6.7 s, enough for the first Bladekin's 5 s build to finish.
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
    // The wheel moves the view only when no soldier is steered, so it comes after the deselect.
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
  // A copy is taken because the world and the services behind the recording are about to be torn
  // down.
  const ReplayData recorded = *Replay::Recording();
  // The script runs 714 frames: 3 at the start, 12 for six clicks, 99 for five holds and 600 of
  // waiting.
  EXPECT_GT(recorded.FrameCount(), 700u);
  EXPECT_EQ(recorded.level, "Level3");
  EXPECT_EQ(recorded.stateHash, Replay::BattleStateHash(*world));
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "veloria_replay_test.replay";
  std::string error;
  ASSERT_TRUE(recorded.Save(file, &error)) << error;
  EXPECT_LT(std::filesystem::file_size(file), 40000u) << "runs of quiet frames are stored compactly";
  // Plain values are kept, since game does not outlive the TearDown below.
  const int goldAfter = game->friendlyTeam->gold;
  const Team::Stance stanceAfter = game->friendlyTeam->stance;

  // A fresh world and fresh services, as a new run of the program.
  TearDown();
  SetUp();
  // A static, so it outlives the old world and could carry the first battle's value into the
  // replay.
  Unit::lastHealthRegenTime = 0;
  // A seed that differs from the recording's makes sure that a match comes from the replay and not
  // from leftover random state.
  engine::Random::Engine().Seed(999);  // the replay brings its own seed
  ReplayPlayer player;
  ASSERT_TRUE(player.Load(file, &error)) << error;
  // The player must be installed before the scene is built, so that the battle starts from the
  // replay's data.
  player.Install();
  BuildBattleScene(*world);
  InstallBattleControls(*world);
  ASSERT_TRUE(player.started());
  // The guard ends the loop after 100000 frames, so a player that never finishes cannot hang the
  // test run.
  for (int guard = 0; !player.Finished() && guard < 100000; ++guard) {
    const double dt = player.NextFrameTime();
    engine::Input::BeginFrame(static_cast<float>(dt));
    // The order is fixed: BeginFrame opens the input frame, the recorded events go into it, and
    // then the world reads them, using the recorded frame time.
    player.InjectFrame();
    world->Frame(dt);
  }
  std::string message;
  EXPECT_TRUE(player.Verify(&message)) << message;
  Game* replayed = world->FindComponent<Game>();
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->friendlyTeam->gold, goldAfter);
  EXPECT_EQ(replayed->friendlyTeam->stance, stanceAfter);
  // Equality alone would also hold if neither battle had left its starting stance; this proves
  // that the scripted Attack click took effect in the replay.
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
  // The third argument lifts the build check, so the same file now loads.
  EXPECT_TRUE(player.Load(file, &error, true)) << "can still be played on request";
  std::filesystem::remove(file);
  // A broken file names itself.
  {
    std::FILE* f = std::fopen(file.string().c_str(), "w");
    // The JSON breaks off before its closing brace, as a file cut short would.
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
  // Flipping the lowest bit changes the hash and nothing else, so the file loads and plays
  // normally and just the final comparison can fail.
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

// A recording of quiet play is a handful of entries whatever its length: memory stays flat.
TEST_F(ReplayTest, QuietFramesAreHeldAsRunsWhileRecording) {
  StartBattle("Level3");
  Frames(3000);
  const ReplayData* recording = Replay::Recording();
  ASSERT_NE(recording, nullptr);
  // FrameCount adds up the lengths of the runs, while frames.size() counts the stored entries; the
  // gap between them is the saving.
  EXPECT_GE(recording->FrameCount(), 3000u);
  EXPECT_LT(recording->frames.size(), 20u) << "one entry per run of quiet frames, not one per frame";
}

TEST_F(ReplayTest, EveryBattleGetsItsOwnWholeFileEvenInOneSecond) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "veloria_replay_names";
  // Leftovers from an aborted run would upset the file count below.
  std::filesystem::remove_all(folder);
  Replay::SetRecordingFolder(folder);
  std::vector<std::string> written;
  // Three short battles can fall within one second, so a file name built from the time in seconds
  // alone would collide.
  for (int battle = 0; battle < 3; ++battle) {
    StartBattle("Level3");
    Frames(5);
    written.push_back(Replay::StopRecording());
  }
  Replay::SetRecordingFolder({});
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++files;
    EXPECT_EQ(entry.path().extension(), ".replay") << "no half-written file is left: " << entry.path();
    ReplayData data;
    std::string error;
    EXPECT_TRUE(data.Load(entry.path(), &error)) << error;
  }
  // Three files also prove that the first and third names differ, which the two comparisons below
  // leave open.
  EXPECT_EQ(files, 3);
  EXPECT_NE(written[0], written[1]);
  EXPECT_NE(written[1], written[2]);
  std::filesystem::remove_all(folder);
}

// A crafted file is refused with a message before it can allocate, hang or write raw bytes
// into the clock; the start clock travels as named fields.
TEST_F(ReplayTest, CraftedReplaysAreRefusedAndTheClockIsStoredByName) {
  StartBattle("Level3");
  Frames(20);
  const ReplayData recorded = *Replay::Recording();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "veloria_crafted.replay";
  ASSERT_TRUE(recorded.Save(file, nullptr));
  std::ifstream in(file);
  const nlohmann::json good = nlohmann::json::parse(in);
  // Closed here because the cases below write to the same file.
  in.close();
  EXPECT_TRUE(good.at("clock").is_object());
  EXPECT_EQ(good.at("clock").at("speed"), 1);
  ReplayData reread;
  std::string error;
  ASSERT_TRUE(reread.Load(file, &error)) << error;
  EXPECT_EQ(reread.clock.time, recorded.clock.time);
  EXPECT_EQ(reread.clock.physicsStepCount, recorded.clock.physicsStepCount);
  EXPECT_EQ(reread.FrameCount(), recorded.FrameCount());

  // The lambdas capture nothing, so they convert to plain function pointers and fit in a table.
  struct Case { const char* name; void (*craft)(nlohmann::json&); };
  const Case cases[] = {
      {"negative run", [](nlohmann::json& j) { j["frames"].push_back({16667, -1}); }},
      {"huge run", [](nlohmann::json& j) { j["frames"].push_back({16667, 1e15}); }},
      {"run beyond the declared total", [](nlohmann::json& j) { j["frames"].push_back({16667, 1000000}); }},
      {"declared total of years", [](nlohmann::json& j) { j["frameCount"] = "99999999999"; }},
      {"frame time of hours", [](nlohmann::json& j) { j["frames"][0][0] = 1e10; }},
      {"clock speed", [](nlohmann::json& j) { j["clock"]["speed"] = 1000000000; }},
      {"clock time scale", [](nlohmann::json& j) { j["clock"]["timeScale"] = -1; }},
      {"clock time", [](nlohmann::json& j) { j["clock"]["time"] = 1e300; }},
      {"clock as bytes", [](nlohmann::json& j) { j["clock"] = std::string(176, 'f'); }},
      {"event kind", [](nlohmann::json& j) { j["frames"].push_back({16667, {{9, 0, 1, 0, 0}}}); }},
      {"event position", [](nlohmann::json& j) { j["frames"].push_back({16667, {{0, 0, 0, 1e30, 0}}}); }},
      {"seed", [](nlohmann::json& j) { j["seed"] = "-1"; }},
      {"physics steps beyond any integer", [](nlohmann::json& j) { j["physicsSteps"] = 2.3e59; }},
      {"negative physics steps", [](nlohmann::json& j) { j["physicsSteps"] = -3; }},
  };
  for (const Case& c : cases) {
    // Starting from a fresh copy of the good file, each case has a single defect, and a refusal
    // can be put down to it.
    nlohmann::json crafted = good;
    c.craft(crafted);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Load opens it.
    std::ofstream(file) << crafted.dump();
    ReplayData data;
    EXPECT_FALSE(data.Load(file, &error)) << c.name;
    EXPECT_NE(error.find("not a readable replay"), std::string::npos) << c.name << ": " << error;
  }

  // A file of the first format, whose clock was the object's bytes, still loads.
  nlohmann::json old = good;
  old["format"] = 1;
  old.erase("frameCount");
  // The old clock is hex text with two digits to a byte: 176 characters hold 88 bytes, and
  // characters 120 and 121 are byte 60.
  std::string bytes(176, '0');
  bytes[120] = '0';
  bytes[121] = '1';  // speed 1 at byte 60
  old["clock"] = bytes;
  std::ofstream(file) << old.dump();
  ReplayData legacy;
  EXPECT_TRUE(legacy.Load(file, &error)) << error;
  EXPECT_TRUE(legacy.hasClock);
  EXPECT_EQ(legacy.clock.speed, 1);
  std::filesystem::remove(file);
}
