// veloria: the game in a window, or a headless run for tests and tools.
#include <cstdio>

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
  veloria::app::Options options;
  int parseResult = veloria::app::ParseOptions(argc, argv, options);
  if (parseResult >= 0) return parseResult;
  return veloria::app::Run(options);
}
