// One card of the tournament ladder: an entrant's portrait and name, the star that marks the
// player, and the little animations that tell a round's story (revealed, knocked out, going
// through, the match to come).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class TournamentCard : public engine::Component {
 public:
  static constexpr engine::Vec2 SIZE{150, 176};
  static inline const char* const TRIGGERS[] = {"ToBeRevealed", "AlreadyEliminated", "Highlight", "Progress",
                                                "Eliminated"};

  engine::Image* profileImage = nullptr;
  engine::SceneObject* star = nullptr;
  engine::Text* nameText = nullptr;
  engine::Animator* animator = nullptr;
  // Every trigger set since the ladder was last filled, in order (what the ladder told it).
  std::vector<std::string> triggered;

  // A card under `parent` at `position`, with its animator's states.
  static TournamentCard& Build(engine::SceneObject& parent, const std::string& name, engine::Vec2 position);

  void SetTrigger(const std::string& trigger);
  // Back to a plain card before the ladder fills it again.
  void Clear();
};

}  // namespace veloria
