// veloria: the game in a window, or a headless run for tests and tools.
#include <cstdio>

#include "app/Options.h"
#include "app/BattleRunner.h"
#include "app/ReplayRunner.h"
#include "app/Run.h"
#include "app/Viewer.h"

int main(int argc, char** argv) {
  veloria::app::Options options;
  int parseResult = veloria::app::ParseOptions(argc, argv, options);
  if (parseResult >= 0) return parseResult;
  if (options.command == veloria::app::Command::BATTLE) return veloria::app::RunBattle(options);
  if (options.command == veloria::app::Command::REPLAY) return veloria::app::RunReplay(options);
  if (options.command == veloria::app::Command::VIEWER) return veloria::app::RunViewer(options);
  return veloria::app::Run(options);
}
