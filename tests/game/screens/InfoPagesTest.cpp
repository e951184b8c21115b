// Paged help: one page at a time, the page line in the player's language, the arrows hidden
// at either end, and paging clamped at both ends.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/screens/InfoPages.h"
#include "game/services/LanguageManager.h"

using namespace veloria;

namespace {

// Builds a paged help panel in a world of its own and checks which page is up, what the page line
// says and which arrows show. The constructor lays out the pages, wires the read-outs into
// InfoPages and plays a frame; the tests then turn pages on the component and read the result back
// from the scene. The language is a static shared by the whole program, so each test sets it
// before it builds its panel.
struct Pages {
  engine::World world;
  InfoPages* pages = nullptr;
  engine::Text* number = nullptr;
  engine::SceneObject* left = nullptr;
  engine::SceneObject* right = nullptr;

  explicit Pages(int count) {
    engine::Localization::Load();
    auto& root = world.CreateObject("Guide");
    root.AddComponent<engine::Canvas>();
    auto& holder = world.CreateObject("Pages", &root);
    // The pages are plain children of the holder; the fixture hands InfoPages no list of them.
    for (int i = 0; i < count; ++i) world.CreateObject("Page" + std::to_string(i), &holder);
    number = &world.CreateObject("Number", &root).AddComponent<engine::Text>();
    left = &world.CreateObject("Left", &root);
    right = &world.CreateObject("Right", &root);
    pages = &holder.AddComponent<InfoPages>();
    pages->pageNumber = number;
    pages->leftArrow = left;
    pages->rightArrow = right;
    // The fields above must be wired before this frame, since the tests read the opening state
    // straight after construction.
    world.Frame(1 / 60.0);
  }
  // Gives -1 both when no page is active and when several are, so comparing with a page index also
  // proves that the others are hidden.
  int Shown() const {
    int shown = -1, n = 0;
    for (int i = 0; i < pages->pageCount(); ++i)
      if (pages->pages[static_cast<size_t>(i)]->activeSelf()) shown = i, ++n;
    return n == 1 ? shown : -1;
  }
};

}  // namespace

TEST(InfoPagesTest, PagingShowsOnePageWithItsLineAndTheArrowsThatLeadSomewhere) {
  LanguageManager::mLanguage = Language::English;
  Pages p(3);
  struct Step {
    void (InfoPages::*turn)();
    int page;
    const char* line;
    bool left, right;
  };
  // The rows run in order on one panel, so each starts from the page the row before left. The null
  // turn in the first row checks the opening state.
  const Step steps[] = {
      {nullptr, 0, "Page 1/3", false, true},
      {&InfoPages::NextPage, 1, "Page 2/3", true, true},
      {&InfoPages::NextPage, 2, "Page 3/3", true, false},
      {&InfoPages::NextPage, 2, "Page 3/3", true, false},  // past the end: nothing changes
      {&InfoPages::PreviousPage, 1, "Page 2/3", true, true},
      {&InfoPages::PreviousPage, 0, "Page 1/3", false, true},
      {&InfoPages::PreviousPage, 0, "Page 1/3", false, true},
  };
  for (const Step& s : steps) {
    if (s.turn) (p.pages->*s.turn)();
    EXPECT_EQ(p.Shown(), s.page);
    EXPECT_EQ(p.number->text(), s.line);
    EXPECT_EQ(p.left->activeSelf(), s.left) << s.line;
    EXPECT_EQ(p.right->activeSelf(), s.right) << s.line;
  }
}

TEST(InfoPagesTest, ShowingThePagesAgainStartsAtTheFirstAndChineseHasItsOwnLine) {
  LanguageManager::mLanguage = Language::Chinese;
  Pages p(4);
  p.pages->SetPageActive(2);
  // Page index 2 was up before the holder was hidden; showing it again must bring back index 0,
  // which the line counts as 1.
  p.pages->object().SetActive(false);
  p.pages->object().SetActive(true);
  EXPECT_EQ(p.Shown(), 0);
  EXPECT_EQ(p.number->text(), "\xE9\xA1\xB5\xE6\x95\xB0 1/4");
  LanguageManager::mLanguage = Language::English;
}

TEST(InfoPagesTest, OnePageHasNoArrows) {
  LanguageManager::mLanguage = Language::English;
  Pages p(1);
  // A single page is the first and the last at once, so both arrows go.
  EXPECT_FALSE(p.left->activeSelf());
  EXPECT_FALSE(p.right->activeSelf());
}
