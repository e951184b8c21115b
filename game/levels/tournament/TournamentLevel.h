// The level of every tournament battle: it installs the opponent the ladder chose as the
// level's personality and runs it every frame. The opponent strengthens the computer army
// before the statues and the gold are made from the level's values.
#pragma once

#include <memory>

#include "game/ai/personality/Personality.h"
#include "game/battle/Level.h"

namespace engine {
class TemplateRegistry;
}

namespace veloria {

class TournamentLevel : public Level {
 public:
  // The level's own opponent (its file's "personality"), taken when the battle was started
  // without one from the ladder.
  const Personality* ownPersonality = nullptr;

  GAME_TYPE GetGameType() override { return GAME_TYPE::TOURNAMENT; }
  void OnFrame() override;

  // The opponent of this battle (a copy of the one the ladder chose); none when the battle was
  // started without one.
  Personality* Opponent() { return opponent_.get(); }

 protected:
  void BeginLoading() override;

 private:
  std::unique_ptr<Personality> opponent_;
};

// The levels of content/levels/tournament/ as "Levels/Tournament/<name>" and every opponent's
// statue as "Statues/<TYPE>" (the level classes register with the others).
void RegisterTournamentTemplates(engine::TemplateRegistry& registry);

}  // namespace veloria
