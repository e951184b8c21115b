/*
 * Turns the command line into one Options value, or into an exit code when the program should stop
 * at once. The main command and its battle, replay and viewer subcommands bind their options to
 * the same fields, so later code need not ask where a value was given. Validators reject malformed
 * single values during the parse. Checks that involve several options come after it, followed by
 * the derived window size, the screenshot folder and a trial load of the script.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/script/ScriptPlayer.h"

namespace veloria::app {
namespace {

// Times are finite: CLI11's number checks let "nan" through, and a run of nan seconds never ends.
CLI::Validator Seconds(bool zeroAllowed) {
  return CLI::Validator(
      [zeroAllowed](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // The whole text must be consumed, so "5s" fails because parsing stops at the "s". Empty
        // text needs its own test: there the end pointer already stands on the terminator. "1e3"
        // passes as 1000.
        if (text.empty() || !end || *end != '\0' || !std::isfinite(v) || v < 0 || (!zeroAllowed && v == 0) ||
            v > 1e9)
          return "\"" + text + "\" is not a " + (zeroAllowed ? "non-negative" : "positive") +
                 " number of seconds";
        return "";
      },
      zeroAllowed ? "SECONDS>=0" : "SECONDS>0");
}

// A seed is a plain decimal that fits 64 bits: "-1" must not become 2^64 - 1, nor a longer
// number the largest one.
const CLI::Validator SEED(
    [](std::string& text) -> std::string {
      static const std::string MAX = "18446744073709551615";
      const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
      // Leading zeros go, so that length can stand for magnitude, but the last digit stays: "007"
      // becomes "7". For "000" no other digit is found, and the min falls back to index 2, which
      // leaves "0".
      const std::string trimmed = digits ? text.substr(std::min(text.find_first_not_of('0'), text.size() - 1)) : "";
      // Digit strings of equal length compare as text in the same order as their numbers, so
      // nothing has to be converted and nothing can overflow. 18446744073709551616 has the same 20
      // digits as MAX but is greater in the last one, and is refused.
      if (!digits || trimmed.size() > MAX.size() || (trimmed.size() == MAX.size() && trimmed > MAX))
        return "\"" + text + "\" is not a seed (a whole number from 0 to " + MAX + ")";
      return "";
    },
    "0..2^64-1");

// Called for the main command and each subcommand; ParseOptions relies on --size and --height
// existing on all of them when it counts their uses.
void AddDisplayOptions(CLI::App& cli, Options& options) {
  cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame");
  cli.add_option("--screenshot-every", options.screenshotEvery, "Seconds of game time between screenshots")
      ->check(Seconds(false));
  cli.add_option("--screenshot-dir", options.screenshotDir, "Folder for --screenshot-every");
  cli.add_option("--size", options.width, "Window width in pixels (height follows 16:9 unless --height)")
      ->check(CLI::Range(320, 7680));
  cli.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(240, 4320));
  cli.add_option("--language", options.language, "Interface language: en or zh")
      ->check(CLI::IsMember({"en", "zh"}));
}

void AddRunOptions(CLI::App& cli, Options& options) {
  cli.add_option("--seed", options.seed, "Seed of the engine random generator")->check(SEED);
  cli.add_option("--data-dir", options.dataDir, "Folder of the saved progress");
}

}  // namespace

// Returns -1 when the program should go on, otherwise the code to exit with. The fields are
// written while parsing, so after any other result the options may be only partly filled.
int ParseOptions(int argc, char** argv, Options& options) {
  CLI::App cli{"Veloria: a side-view real-time strategy game"};
  cli.add_flag("--headless", options.headless, "No window or sound device; runs as fast as it can");
  cli.add_flag("--debug", options.debug, "Enable the development keys");
  cli.add_option("--scene", options.scene, "Scene to start in");
  cli.add_option("--level", options.level, "Start straight in a battle on this level (e.g. Level3)");
  cli.add_option("--tournament-round", options.tournamentRound,
                 "Start straight in this round (1-5) of a tournament drawn from --seed, in a store of its own")
      ->check(CLI::Range(1, 5));
  cli.add_option("--seconds", options.seconds, "Headless: seconds of game time to run")->check(Seconds(true));
  cli.add_option("--script", options.script, "Run a scripted player from this file")->check(CLI::ExistingFile);
  cli.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
  AddRunOptions(cli, options);
  AddDisplayOptions(cli, options);

  CLI::App* battle = cli.add_subcommand("battle", "Run one battle headless, as fast as the machine allows");
  battle->add_option("--level", options.level, "Level to fight (e.g. Level3)");
  battle->add_option("--tournament-round", options.tournamentRound,
                     "Play this round of a tournament drawn from --seed: 1 first round ... 4 final, 5 the final's "
                     "opponent on the fifth drawn level")
      ->check(CLI::Range(1, 5));
  battle->add_option("--difficulty", options.difficulty, "0 normal, 1 hard, 2 insane")->check(CLI::Range(0, 2));
  battle->add_flag("--autoplay", options.autoplay, "A computer commander leads the player's side too");
  battle->add_option("--friendly-commander", options.friendlyCommander,
                     "Under --autoplay: bot (plays through the HUD as a player) or even (the enemy's commander "
                     "and settings)")
      ->check(CLI::IsMember({"bot", "even"}));
  battle->add_option("--items", options.items, "Give each side this many of every battle item to cast")
      ->check(CLI::Range(0, 1000));
  battle->add_option("--max-seconds", options.maxSeconds, "Stop after this much game time")->check(Seconds(false));
  battle->add_option("--report", options.report, "Write the outcome as JSON to this file");
  battle->add_option("--nights", options.nights, "Night survival: play up to this many nights, carrying the survivors")
      ->check(CLI::Range(1, 1000));
  AddRunOptions(*battle, options);
  AddDisplayOptions(*battle, options);

  CLI::App* replay = cli.add_subcommand("replay", "Play a recorded battle back and check its state hash");
  replay->add_option("file", options.replayFile, "Replay file")->required()->check(CLI::ExistingFile);
  replay->add_flag("--headless", options.headless, "Without a window");
  AddDisplayOptions(*replay, options);

  CLI::App* viewer = cli.add_subcommand("viewer", "Show skeletons, animations and sounds (a content tool)");
  AddDisplayOptions(*viewer, options);
  viewer->add_flag("--headless", options.headless, "Without a window (for a screenshot)");
  viewer->add_option("--seconds", options.seconds, "Headless: seconds to run")->check(Seconds(true));

  bool heightGiven = false, sizeGiven = false;
  try {
    cli.parse(argc, argv);
    // An option may stand before or after the subcommand's name, and each place has its own
    // counter, so the four are added up. CLI11 throws when asked for a name that was not
    // registered.
    auto counted = [&](const char* name) {
      return cli.count(name) + battle->count(name) + replay->count(name) + viewer->count(name);
    };
    heightGiven = counted("--height") > 0;
    sizeGiven = counted("--size") > 0;
  } catch (const CLI::CallForHelp& e) {
    // A request for help is also a ParseError in CLI11, so this handler has to come first;
    // otherwise --help would end with code 2.
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; its own code is dropped in favour of 2, the code of the
    // other bad options here.
    cli.exit(e);
    return 2;
  }
  if (battle->parsed()) {
    options.command = Command::BATTLE;
    options.headless = true;
  } else if (replay->parsed()) {
    options.command = Command::REPLAY;
  } else if (viewer->parsed()) {
    options.command = Command::VIEWER;
  }
  // This holds for --nights too: a run of nights still has to name its level.
  if (options.command == Command::BATTLE && options.level.empty() && options.tournamentRound == 0) {
    std::fprintf(stderr, "battle needs --level (or --tournament-round)\n");
    return 2;
  }
  if (options.tournamentRound > 0 && (!options.level.empty() || options.nights > 0 || !options.scene.empty())) {
    std::fprintf(stderr, "--tournament-round draws its own level: give neither --level, --scene nor --nights\n");
    return 2;
  }
  if (options.nights > 0 && !options.autoplay) {
    std::fprintf(stderr, "--nights needs --autoplay (a computer commander defends the statue)\n");
    return 2;
  }
  // Integer arithmetic rounds down: 1280 gives 720, and 1000 gives 562.
  if (sizeGiven && !heightGiven) options.height = options.width * 9 / 16;
  // Either option alone replaces the stored window size. With only --height, the width stays at
  // the default in Options.
  options.sizeGiven = sizeGiven || heightGiven;
  if (options.screenshotEvery > 0 && options.screenshotDir.empty()) {
    std::fprintf(stderr, "--screenshot-every needs --screenshot-dir\n");
    return 2;
  }
  // The folder is made even without --screenshot-every. The error_code overloads report a failure
  // through ec instead of throwing, so it ends in a message and code 2.
  if (!options.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotDir, ec);
    if (ec || !std::filesystem::is_directory(options.screenshotDir, ec)) {
      std::fprintf(stderr, "--screenshot-dir %s: not a folder that can be made or written\n",
                   options.screenshotDir.c_str());
      return 2;
    }
  }
  // A bad script line is a bad option: said before anything starts.
  if (!options.script.empty()) {
    // This player is only a trial and is dropped here; SetUpServices loads the file again into the
    // one that plays.
    ScriptPlayer check;
    if (!check.Load(options.script)) {
      std::fprintf(stderr, "--script: %s\n", check.failureMessage().c_str());
      return 2;
    }
  }
  return -1;
}

}  // namespace veloria::app
