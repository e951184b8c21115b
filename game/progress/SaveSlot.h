// One of the three campaign slot buttons of the campaign menu: shows the slot's progress, time
// and difficulty, opens or starts it, and deletes it after a confirmation. Its slot number is
// its position among its siblings.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}

namespace veloria {

class SaveSlot : public engine::Component {
 public:
  // A text of the entry: what it says and whether it is shown.
  struct Label {
    std::string text;
    bool shown = true;
  };

  engine::SceneObject* deleteButton = nullptr;
  engine::SceneObject* confirmDeletion = nullptr;
  Label currentProgressText, campaignedFinishedText, titleText;
  int saveIndex = 0;
  bool isActiveSaveSlot = false;
  // One picture per level (index 0 = level 1).
  std::vector<engine::SceneObject*> levelPreviews;
  // Where the three texts are drawn (optional: the entry works without them).
  engine::Text* currentProgressView = nullptr;
  engine::Text* campaignedFinishedView = nullptr;
  engine::Text* titleView = nullptr;

  void OnEnable() override { Show(); }
  // Redraws the entry from the stored slot.
  void Show();
  void Press();
  void Delete();
  void CancelDelete();
  void ConfirmDelete();

 private:
  int SlotNumber() const;
  void Present();
};

}  // namespace veloria
