// The avatar choice: every avatar with its lock and the crowns it needs, a large picture and the
// perk it lends the army in tournament battles. A locked avatar can be looked at, but only an
// unlocked one is kept.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

// The chosen avatar's face wherever the boards show it.
class ProfileDisplayPicture : public engine::Component {
 public:
  engine::Image* profile = nullptr;
  void UpdateDisplayPicture();
  void OnEnable() override;
};

class AvatarSelectMenu : public engine::Component {
 public:
  struct AvatarSelect {
    std::string name;
    engine::SceneObject* locked = nullptr;
    engine::SceneObject* unlocked = nullptr;
    engine::SceneObject* selected = nullptr;
    engine::SceneObject* padlock = nullptr;
  };
  std::vector<AvatarSelect> avatars;
  engine::Text* requiredCrownsText = nullptr;
  engine::Text* profileTitle = nullptr;
  engine::Text* profileDescription = nullptr;
  ProfileDisplayPicture* displayPicture = nullptr;
  engine::SceneObject* largeProfiles = nullptr;
  // The avatar being looked at (stored only once it is unlocked).
  std::string avatarToSelect;
  engine::Button* okButton = nullptr;

  void UpdateAvatarSelection();
  void SelectAvatar(const std::string& name);
  void LockInAvatar();

  void OnEnable() override;
};

}  // namespace veloria
