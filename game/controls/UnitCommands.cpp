#include "game/controls/UnitCommands.h"

namespace veloria {

UnitCommands& UnitCommands::Get() {
  static UnitCommands commands;
  return commands;
}

void UnitCommands::Reset() { Get() = UnitCommands{}; }

}  // namespace veloria
