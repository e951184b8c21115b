// The veloria program as a player or a tool starts it: its command line, its exit codes, and
// headless screenshots that show real pictures (a blank frame compresses to almost nothing).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string output;
};

// `environment`: extra variables for the run, e.g. a locale.
Result RunProgram(const std::string& arguments, const std::string& environment = "") {
  std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + environment + " " +
                        std::string(VELORIA_BINARY) + " " + arguments + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs that share the machine apart.
    dir = fs::temp_directory_path() /
          ("veloria-program-" + std::to_string(getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string DataDir() const { return "--data-dir " + (dir / "data").string(); }
  fs::path dir;
};

}  // namespace

TEST_F(ProgramTest, HelpListsEveryOptionAndSubcommand) {
  Result r = RunProgram("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option : {"--headless", "--scene", "--seconds", "--seed", "--data-dir", "--screenshot",
                             "--screenshot-every", "--script", "--language", "battle", "replay", "viewer"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST_F(ProgramTest, BadOptionsGiveAClearErrorAndExitCodeTwo) {
  struct Case { const char* arguments; const char* words; };
  for (Case c : {Case{"--bogus", "--bogus"}, {"--seconds minus", "--seconds"}, {"--language fr", "fr"},
                 {"battle", "--level"}, {"battle --level Level3 --difficulty 7", "--difficulty"},
                 {"--screenshot-every 2", "--screenshot-dir"}}) {
    Result r = RunProgram(c.arguments);
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    EXPECT_NE(r.output.find(c.words), std::string::npos) << c.arguments << ": " << r.output;
  }
}

TEST_F(ProgramTest, HeadlessRunEndsWithASummaryAndKeepsTheStoreInTheDataDir) {
  Result r = RunProgram("--headless --level Level3 --seconds 2 --seed 7 " + DataDir());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("seed 7"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(dir / "data" / "store.db"));
}

TEST_F(ProgramTest, BattlefieldAndViewerScreenshotsAreRealPictures) {
  fs::path battle = dir / "battle.png", chinese = dir / "battle-zh.png", viewer = dir / "viewer.png";
  ASSERT_EQ(RunProgram("--headless --level Level3 --seconds 2 --screenshot " + battle.string() + " " + DataDir()).exitCode, 0);
  ASSERT_EQ(RunProgram("--headless --level Level3 --seconds 2 --language zh --screenshot " + chinese.string() + " " +
                       DataDir()).exitCode, 0);
  ASSERT_EQ(RunProgram("viewer --headless --seconds 1 --screenshot " + viewer.string()).exitCode, 0);
  for (const fs::path& p : {battle, chinese, viewer}) {
    ASSERT_TRUE(fs::exists(p)) << p;
    EXPECT_GT(fs::file_size(p), 40u * 1024) << p << " looks blank";
  }
  EXPECT_NE(fs::file_size(battle), fs::file_size(chinese));  // the texts differ by language
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Without --language the desktop's locale decides, and a Chinese one must give the very
// screen --language zh gives: HUD, scroll and battle texts alike, nothing left in English.
TEST_F(ProgramTest, AChineseLocaleGivesTheSameScreenAsLanguageZh) {
  const std::string run = "--headless --level Level3 --seconds 1 --seed 3 --screenshot ";
  const fs::path asked = dir / "asked.png";
  ASSERT_EQ(RunProgram(run + asked.string() + " --language zh --data-dir " + (dir / "asked").string(),
                       "LC_ALL=C LC_MESSAGES= LANG=C").exitCode, 0);
  struct Case {
    const char* name;
    const char* environment;
    bool chinese;
  };
  const Case cases[] = {{"lc_all", "LC_ALL=zh_CN.UTF-8 LANG=en_US.UTF-8", true},
                        {"lc_messages", "LC_ALL= LC_MESSAGES=zh_TW.UTF-8 LANG=en_US.UTF-8", true},
                        {"lang", "LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8", true},
                        {"english", "LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8", false}};
  for (const Case& c : cases) {
    const fs::path shot = dir / (std::string(c.name) + ".png");
    const Result r = RunProgram(run + shot.string() + " --data-dir " + (dir / c.name).string(), c.environment);
    ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.output;
    EXPECT_EQ(FileBytes(shot) == FileBytes(asked), c.chinese) << c.name;
  }
}

// Music and effects switched off in the pause menu stay off at the mixer from the first frame
// of the next run (the program reports the snapshot it starts with).
TEST_F(ProgramTest, SoundSwitchedOffInThePauseMenuIsOffAtTheMixerAfterARestart) {
  const fs::path script = dir / "mute.script";
  {
    std::ofstream out(script);
    out << "tap Hud/HudCanvas/Fight\nwait 0.3\nkey Escape\nwait 0.3\n"
           "tap Hud/HudCanvas/PauseMenu/Plate/Music\ntap Hud/HudCanvas/PauseMenu/Plate/Sound\nwait 0.3\n";
  }
  const Result first = RunProgram("--headless --level Level3 --script " + script.string() + " " + DataDir());
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("mixer snapshot MusicWithEffects"), std::string::npos) << first.output;
  const Result second = RunProgram("--headless --level Level3 --seconds 0.2 " + DataDir());
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("mixer snapshot NoMusicNoEffects"), std::string::npos) << second.output;
}

// A window's battle heard through SDL's disk driver: the level's opening (every starting
// soldier spawning at once, the battle music coming in) and an archer built and marching is
// all there, and not one sample reaches full scale.
TEST_F(ProgramTest, ABattleHeardThroughTheDiskDriverNeverClips) {
  const fs::path script = dir / "busy.script";
  const fs::path raw = dir / "battle.raw";
  {
    std::ofstream out(script);
    out << "tap Hud/HudCanvas/Fight\nwait 0.3\ntap Hud/HudCanvas/BuildButtons/Archer\nwait 2.5\n";
  }
  const Result run = RunProgram("--level Level3 --seed 5 --script " + script.string() + " " + DataDir(),
                                // The software renderer: a GL driver loaded for the window would be
                                // unloaded at exit with allocations the leak checker cannot name.
                                "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                                    raw.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_NE(run.output.find("sdl_mixer(disk)"), std::string::npos) << run.output;
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t count = bytes.size() / 2;
  ASSERT_GT(count, 44100u * 2 * 2) << "under two seconds of sound";  // 44.1 kHz stereo
  const int16_t* samples = reinterpret_cast<const int16_t*>(bytes.data());
  size_t clipped = 0, audible = 0;
  for (size_t i = 0; i < count; ++i) {
    if (samples[i] >= 32767 || samples[i] <= -32767) ++clipped;
    if (samples[i] > 3000 || samples[i] < -3000) ++audible;
  }
  EXPECT_EQ(clipped, 0u);
  EXPECT_GT(audible, count / 100) << "the battle is heard";
}

TEST_F(ProgramTest, ScreenshotsOnAScheduleAreNumberedInOrder) {
  fs::path shots = dir / "shots";
  Result r = RunProgram("--headless --level Level3 --seconds 1 --screenshot-every 0.5 --screenshot-dir " +
                        shots.string() + " " + DataDir());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::exists(shots / "shot_0000.png"));
  EXPECT_TRUE(fs::exists(shots / "shot_0001.png"));
}

TEST_F(ProgramTest, BattleRunnerReportsAndTheSameSeedGivesTheSameBattleInTwoProcesses) {
  fs::path first = dir / "first.json", second = dir / "second.json";
  std::string common = "battle --level Level3 --autoplay --seed 5 --max-seconds 60 " + DataDir() + " --report ";
  Result a = RunProgram(common + first.string());
  Result b = RunProgram(common + second.string());
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ASSERT_EQ(b.exitCode, 0) << b.output;
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string report = read(first);
  for (const char* field : {"\"winner\":", "\"gameSeconds\":", "\"friendly\":", "\"enemy\":", "\"built\":", "\"lost\":",
                            "\"goldMined\":", "\"killsByType\":"})
    EXPECT_NE(report.find(field), std::string::npos) << field << " in " << report;
  EXPECT_EQ(report, read(second));
  EXPECT_NE(a.output.find("winner"), std::string::npos);
}

TEST_F(ProgramTest, ABattlePlayedByAScriptIsRecordedAndReplaysToTheSameStateHash) {
  fs::path script = dir / "play.script";
  {
    std::ofstream out(script);
    out << "tap Hud/HudCanvas/Fight\nwait 0.5\ntap Hud/HudCanvas/BuildButtons/Miner\n"
           "tap Hud/HudCanvas/BuildButtons/Bladekin\nwait 6\ntap Hud/HudCanvas/Stances/Attack\nwait 4\n"
           "key Tab\nwait 0.3\nkey-down D\nwait 1.5\nkey-up D\nkey Space\nwait 1\nkey Escape\nwait 0.3\n";
  }
  Result play = RunProgram("--headless --level Level3 --seed 9 --script " + script.string() + " " + DataDir());
  ASSERT_EQ(play.exitCode, 0) << play.output;
  fs::path replays = dir / "data" / "replays";
  ASSERT_TRUE(fs::exists(replays)) << play.output;
  fs::path recorded;
  for (const auto& entry : fs::directory_iterator(replays)) recorded = entry.path();
  ASSERT_FALSE(recorded.empty());

  Result replay = RunProgram("replay --headless " + recorded.string());
  EXPECT_EQ(replay.exitCode, 0) << replay.output;

  // A damaged recording says so instead of drifting silently.
  fs::path broken = dir / "broken.replay";
  {
    std::ofstream out(broken);
    out << "not a replay";
  }
  Result bad = RunProgram("replay --headless " + broken.string());
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.output.find("veloria replay:"), std::string::npos) << bad.output;
}

// The replay carries the progress the battle was fought with (a later level and upgrades
// change the statue and the units), not the defaults from before the store was read.
TEST_F(ProgramTest, ABattleWithRealCampaignProgressReplaysToTheSameStateHash) {
  {
    fs::create_directories(dir / "data");
    auto store = engine::SqliteStore::Open(dir / "data" / "store.db");
    ASSERT_TRUE(store);
    store->SetString("campaign0", R"({"level":5,"difficulty":1,"upgradePoints":3,)"
                                  R"("upgrades":{"statue_health":3,"miner_bag":2,"bladekin_sword":2}})");
    ASSERT_TRUE(store->Save());
  }
  Result play = RunProgram("--headless --level Level5 --seconds 4 --seed 3 " + DataDir());
  ASSERT_EQ(play.exitCode, 0) << play.output;
  fs::path recorded;
  for (const auto& entry : fs::directory_iterator(dir / "data" / "replays")) recorded = entry.path();
  ASSERT_FALSE(recorded.empty());
  std::ifstream in(recorded);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("statue_health"), std::string::npos) << "the recorded progress is the stored one";

  Result replay = RunProgram("replay --headless " + recorded.string());
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_NE(replay.output.find("replay matches"), std::string::npos) << replay.output;
}

// Inputs that would run forever, name nothing, or wrap silently are refused with code 2, and
// the known names are listed; a write that fails is a failure (code 1), never a quiet 0.
TEST_F(ProgramTest, TheBotLeadsThePlayersSideAndSpendsNothingOfThePlayersStore) {
  auto play = [&](const std::string& extra, const std::string& name) {
    const fs::path file = dir / name;
    Result r = RunProgram("battle --level Level3 --autoplay --max-seconds 60 --seed 1 " + extra + " " + DataDir() +
                          " --report " + file.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(file);
    const std::string report(std::istreambuf_iterator<char>(in), {});
    return report.substr(0, report.find("\"enemy\":"));  // the player's side
  };
  const std::string withItems = play("--items 2", "items.json");
  EXPECT_EQ(withItems.find("\"spellsCast\":{}"), std::string::npos) << withItems;
  EXPECT_NE(withItems.find("\"boughtByType\":{\"ARCHER\""), std::string::npos) << withItems;
  // The items it was given and spent were never the player's: the next battle holds none.
  const std::string after = play("", "after.json");
  EXPECT_NE(after.find("\"spellsCast\":{}"), std::string::npos) << after;
  // The even footing is still there: the enemy's commander, which keeps no tally of purchases.
  const std::string even = play("--friendly-commander even", "even.json");
  EXPECT_NE(even.find("\"boughtByType\":{}"), std::string::npos) << even;
  EXPECT_NE(even.find("\"orders\":{}"), std::string::npos) << even;
}

TEST_F(ProgramTest, OddCommandLinesAreRefusedAndFailedWritesExitNonZero) {
  const fs::path aFile = dir / "plain-file";
  std::ofstream(aFile) << "x";
  auto script = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  const std::string waitNan = script("nan.script", "wait nan\n");
  const std::string waitHuge = script("huge.script", "wait 1e308\n");
  struct Case { std::string arguments; int exitCode; const char* words; };
  const std::vector<Case> cases = {
      {"--headless --seconds nan", 2, "--seconds"},
      {"battle --level Level3 --max-seconds nan", 2, "--max-seconds"},
      {"--headless --screenshot-every nan --screenshot-dir " + (dir / "s").string(), 2, "--screenshot-every"},
      {"--headless --seed -1", 2, "not a seed"},
      {"--headless --seed 18446744073709551616", 2, "not a seed"},
      {"--headless --script " + waitNan, 2, "not a number"},
      {"--headless --script " + waitHuge, 2, "not a number"},
      {"--headless --screenshot-every 1 --screenshot-dir " + aFile.string(), 2, "--screenshot-dir"},
      {"--headless --level NoSuchLevel " + DataDir(), 2, "Level12"},
      {"--headless --level level3 " + DataDir(), 2, "unknown level \"level3\""},
      {"--headless --level ../../etc/passwd " + DataDir(), 2, "unknown level"},
      {"--headless --scene NoSuchScene " + DataDir(), 2, "Game"},
      {"battle --level Level13 " + DataDir(), 2, "Level3"},
      {"battle --level Level3 --autoplay --friendly-commander nobody " + DataDir(), 2, "--friendly-commander"},
      {"battle --level Level3 --max-seconds 2 --report /dev/full " + DataDir(), 1, "cannot write the report"},
      {"--headless --level Level3 --seconds 0.1 --screenshot /no/such/folder/shot.png " + DataDir(), 1,
       "screenshot failed"},
  };
  for (const Case& c : cases) {
    Result r = RunProgram(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << ": " << r.output;
    EXPECT_NE(r.output.find(c.words), std::string::npos) << c.arguments << ": " << r.output;
  }
  // The largest seed is still a seed.
  Result top = RunProgram("--headless --level Level3 --seconds 0.1 --seed 18446744073709551615 " + DataDir());
  EXPECT_EQ(top.exitCode, 0) << top.output;
  EXPECT_NE(top.output.find("seed 18446744073709551615"), std::string::npos) << top.output;
}

// A second game on the same data folder plays, saves nothing and says so; its end is not a
// silent success.
TEST_F(ProgramTest, ASecondGameOnTheSameFolderRunsWithoutSavingAndSaysSo) {
  fs::create_directories(dir / "data");
  std::unique_ptr<engine::Store> first = engine::OpenGameStore(dir / "data");
  ASSERT_TRUE(first->SavesOffReason().empty());
  Result second = RunProgram("--headless --level Level3 --seconds 0.5 " + DataDir());
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_NE(second.output.find("another Veloria is using the data folder"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("NOT saved"), std::string::npos) << second.output;
  first.reset();
  Result alone = RunProgram("--headless --level Level3 --seconds 0.5 " + DataDir());
  EXPECT_EQ(alone.exitCode, 0) << alone.output;
}

// The runner's items: each side gets its stock and the player's commander spends some of it on
// Level8 for every seed tried; nothing is ever cast beyond the stock.
TEST_F(ProgramTest, BattleRunnerWithItemsCastsThemAndCountsThemPerSide) {
  for (int seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    fs::path file = dir / ("items" + std::to_string(seed) + ".json");
    Result r = RunProgram("battle --level Level8 --autoplay --items 3 --max-seconds 60 --seed " + std::to_string(seed) +
                          " " + DataDir() + " --report " + file.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(file);
    const std::string report(std::istreambuf_iterator<char>(in), {});
    const size_t friendly = report.find("\"friendly\":"), enemy = report.find("\"enemy\":");
    ASSERT_NE(friendly, std::string::npos);
    ASSERT_NE(enemy, std::string::npos);
    const size_t cast = report.find("\"spellsCast\":{", friendly);
    ASSERT_LT(cast, enemy) << report;
    const std::string friendlyCasts = report.substr(cast, report.find('}', cast) - cast);
    EXPECT_NE(friendlyCasts.find("\"MINER_GOLD_RUSH\":"), std::string::npos) << report;
    for (const char* over : {":4", ":5", ":6"}) EXPECT_EQ(friendlyCasts.find(over), std::string::npos) << report;
  }
  // Without items nothing is cast.
  fs::path none = dir / "none.json";
  ASSERT_EQ(RunProgram("battle --level Level8 --autoplay --max-seconds 30 --seed 1 " + DataDir() + " --report " +
                       none.string()).exitCode, 0);
  std::ifstream in(none);
  const std::string report(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(report.find("\"spellsCast\":{}"), std::string::npos) << report;
}
