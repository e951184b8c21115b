/*
 * Wraps RunAutoplayBattle for a friendly side led by the bot. It overrides the commander options,
 * runs its own steps after the caller's callbacks, and copies the bot's purchases and orders into
 * the report once the battle is over.
 */
#include "game/ai/bot/BotBattle.h"

#include <map>
#include <memory>

#include "engine/input/Input.h"
#include "game/ai/bot/PlayerBot.h"
#include "game/controls/BattleControls.h"
#include "game/progress/ShopData.h"

namespace veloria {

BattleReport RunBotBattle(AutoplayOptions options) {
  // Shared with the factory below, so the counts can still be read after the bot is gone.
  auto tally = std::make_shared<BotTally>();
  options.friendlyCommander = true;
  options.mirrorEnemySide = false;
  options.friendlyCastsByRule = false;
  options.makeFriendlyCommander = [tally](Team& team) { return std::make_unique<PlayerBot>(team, tally.get()); };
  const int items = options.items;
  auto built = options.onBattleBuilt;
  options.onBattleBuilt = [built, items](engine::World& world) {
    if (built) built(world);
    if (items > 0)
      for (int i = 0; i < ShopData::ITEM_COUNT; ++i) {
        const auto item = static_cast<ShopData::Item>(i);
        // Adds only the difference: with 5 wanted and 2 held, 3 are added.
        ShopData::AddItem(item, items - ShopData::GetNumberOfItemInInventory(item));
      }
    InstallBattleControls(world, false);
  };
  // The bot's keys are held and let go across frames, as a player's are.
  auto frame = options.onFrame;
  options.onFrame = [frame](engine::World& world, double seconds) {
    if (frame) frame(world, seconds);
    engine::Input::BeginFrame(1.0f / 60);
  };
  // Input is shared by the whole process, so keys held before or during this battle must not leak
  // into the next.
  engine::Input::Reset();
  BattleReport report = RunAutoplayBattle(options);
  engine::Input::Reset();
  for (const auto& [type, n] : tally->bought) report.friendly.boughtByType[Unit::TypeName(type)] = n;
  report.friendly.orders = tally->orders;
  return report;
}

}  // namespace veloria
