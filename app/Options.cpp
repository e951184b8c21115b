#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace veloria::app {

int ParseOptions(int argc, char** argv, Options& options) {
  CLI::App cli{"Veloria: a side-view real-time strategy game"};
  cli.add_flag("--headless", options.headless, "Run without a window or sound device, as fast as possible");
  cli.add_option("--scene", options.scene, "Scene to start in");
  cli.add_option("--seconds", options.seconds, "Headless: seconds of game time to run")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", options.seed, "Seed of the engine random generator");
  cli.add_option("--data-dir", options.dataDir, "Folder of the saved progress");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    return 2;
  }
  return -1;
}

}  // namespace veloria::app
