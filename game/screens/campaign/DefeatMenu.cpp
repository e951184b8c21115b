/*
 * Fills the defeat text each time the screen is enabled, with a random taunt or the level's tip. A
 * missing level, personality or line leaves the text as it was.
 */
#include "game/screens/campaign/DefeatMenu.h"

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/battle/Level.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/CampaignData.h"

namespace veloria {

void DefeatMenu::OnEnable() {
  if (!description) return;
  const Level* level = Level::instance;
  if (CampaignData::IsInTournamentMode()) {
    const BattlePersonality* personality = level ? level->personality : nullptr;
    // Returns here, so a tournament without a personality does not fall back to the tip.
    if (!personality) return;
    const auto& lines = Services::Get().IsChinese() ? personality->aiWonCh : personality->aiWon;
    if (!lines.empty()) description->SetText(lines[static_cast<size_t>(engine::Random::Engine().Index(static_cast<int>(lines.size())))]);
    return;
  }
  if (level && !level->tip.empty()) description->SetTerm(level->tip);
}

}  // namespace veloria
