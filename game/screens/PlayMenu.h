// The play menu: the three ways to play beside the campaign's own entry — the campaign, night
// survival and the tournament, which first asks a player who has not seen the tutorial.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace veloria {

class PlayMenu : public engine::Component {
 public:
  static inline const char* SCENE = "PlayMenu";
  engine::SceneObject* areYouSureForTournamentMenu = nullptr;

  static void Build(engine::World& world);

  void BackButton();
  void PlayButton();
  void EndlessRotlingsButton();
  void PlayTournamentButton();
  // The confirmation's yes: straight to the tournament.
  void ContinueToTournament();

  void OnStart() override;
};

}  // namespace veloria
