#include "game/screens/InfoPages.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"

namespace veloria {

void InfoPages::OnCreate() {
  if (pages.empty())
    for (engine::SceneObject* child : object().children()) pages.push_back(child);
}

void InfoPages::SetPageActive(int i) {
  const int count = pageCount();
  if (i < 0 || i >= count) return;
  for (engine::SceneObject* page : pages) page->SetActive(false);
  pages[static_cast<size_t>(i)]->SetActive(true);
  currentPage = i;
  const std::string numbers = std::to_string(i + 1) + "/" + std::to_string(count);
  if (pageNumber)
    pageNumber->SetText(Services::Get().IsChinese() ? "\xE9\xA1\xB5\xE6\x95\xB0 " + numbers
                                                    : Services::Text("Page") + " " + numbers);
  if (leftArrow) leftArrow->SetActive(i != 0);
  if (rightArrow) rightArrow->SetActive(i + 1 != count);
}

void InfoPages::NextPage() { SetPageActive(std::clamp(currentPage + 1, 0, pageCount())); }

void InfoPages::PreviousPage() { SetPageActive(std::clamp(currentPage - 1, 0, pageCount())); }

void InfoPages::OnEnable() {
  SetPageActive(0);
  // The entrance plays once, then the animator rests.
  if (animator) {
    animator->SetEnabled(true);
    Invoke(1, [this] { animator->SetEnabled(false); }, true);
  }
}

void InfoPages::OnStart() { SetPageActive(currentPage); }

}  // namespace veloria
