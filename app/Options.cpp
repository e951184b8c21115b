#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace veloria::app {

void AddCommonOptions(CLI::App& cli, Options& options) {
  cli.add_flag("--headless", options.headless, "No window or sound device; runs as fast as it can");
  cli.add_flag("--debug", options.debug, "Enable the development keys");
  cli.add_option("--seed", options.seed, "Seed of the engine random generator");
  cli.add_option("--data-dir", options.dataDir, "Folder of the saved progress");
  cli.add_option("--language", options.language, "Interface language")->check(CLI::IsMember({"en", "zh"}));
  cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame");
  cli.add_option("--screenshot-every", options.screenshotEvery, "Seconds of game time between screenshots")
      ->check(CLI::PositiveNumber);
  cli.add_option("--screenshot-dir", options.screenshotDir, "Folder for --screenshot-every");
  cli.add_option("--size", options.width, "Window width in pixels (height follows 16:9 unless --height)")
      ->check(CLI::Range(320, 7680));
  cli.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(240, 4320));
  cli.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
}

int ParseOptions(int argc, char** argv, Options& options) {
  CLI::App cli{"Veloria: a side-view real-time strategy game"};
  AddCommonOptions(cli, options);
  cli.add_option("--scene", options.scene, "Scene to start in");
  cli.add_option("--level", options.level, "Start straight in a battle on this level (e.g. Level3)");
  cli.add_option("--seconds", options.seconds, "Headless: seconds of game time to run")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--script", options.script, "Run a scripted player from this file");
  bool heightGiven = false;
  try {
    cli.parse(argc, argv);
    heightGiven = cli.count("--height") > 0;
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    return 2;
  }
  if (!heightGiven && cli.count("--size")) options.height = options.width * 9 / 16;
  if (options.screenshotEvery > 0 && options.screenshotDir.empty()) {
    std::fprintf(stderr, "--screenshot-every needs --screenshot-dir\n");
    return 2;
  }
  return -1;
}

}  // namespace veloria::app
