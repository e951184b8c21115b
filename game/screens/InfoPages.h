// Paged help: its children are the pages, one shown at a time, with a "Page 2/7" line and
// arrows that hide at either end.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class InfoPages : public engine::Component {
 public:
  std::vector<engine::SceneObject*> pages;  // its children, in order (taken at creation when empty)
  int currentPage = 0;
  engine::Text* pageNumber = nullptr;
  engine::SceneObject* leftArrow = nullptr;
  engine::SceneObject* rightArrow = nullptr;
  engine::Animator* animator = nullptr;

  // Shows page `i` alone (ignored outside the pages), updates the page line and the arrows.
  void SetPageActive(int i);
  void NextPage();
  void PreviousPage();
  int pageCount() const { return static_cast<int>(pages.size()); }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
};

}  // namespace veloria
