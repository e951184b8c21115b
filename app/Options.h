// The command line of the veloria program: the game, and the tools that share its engine
// (`battle` runs one battle headless, `replay` plays a recorded battle back, `viewer` shows
// skeletons, animations and sounds).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veloria::app {

enum class Command { GAME, BATTLE, REPLAY, VIEWER };

struct Options {
  Command command = Command::GAME;
  bool headless = false;
  bool debug = false;          // development keys (instant win, free gold, enemy builds)
  std::string scene;           // start scene
  std::string level;           // start straight in a battle on this level
  double seconds = 10;         // headless: game seconds to run
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string language;        // "en" or "zh"; empty: from the system locale
  std::string screenshot;      // PNG of the last frame
  double screenshotEvery = 0;  // seconds of game time between screenshots
  std::string screenshotDir;
  std::string script;          // scripted player
  int width = 1280, height = 720;
  bool sizeGiven = false;      // --size or --height: wins over the stored window size
  bool fullscreen = false;

  // battle
  int difficulty = 0;
  bool autoplay = false;
  // Who leads the player's side under --autoplay: "bot" (plays through the HUD as a player
  // does) or "even" (the computer commander with the enemy's settings, an even footing).
  std::string friendlyCommander = "bot";
  int nights = 0;  // battle: play this many nights of the night-survival mode (0: one battle)
  int tournamentRound = 0;  // battle: play this round (1-5) of a seeded tournament (0: a level)
  int items = 0;  // every item, this many for each side
  double maxSeconds = 900;
  std::string report;

  // replay
  std::string replayFile;
};

// Fills `options`; returns -1 to go on, or the exit code (0 for --help, 2 for bad options).
int ParseOptions(int argc, char** argv, Options& options);

}  // namespace veloria::app
