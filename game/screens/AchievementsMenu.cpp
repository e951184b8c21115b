/*
 * Builds the achievements screen in two steps: Build lays out the pages with blank cards, and
 * Fill, run from OnStart, writes the texts, medals and ticks. The cards form one flat list that
 * runs on across the pages and pairs by index with AchievementsData::AllTypes(), so the order in
 * which they are made matters. Cards on hidden pages are filled too, which leaves ShowPage with
 * nothing to do but switch page objects on and off and renew the page label.
 */
#include "game/screens/AchievementsMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/AchievementsData.h"
#include "game/screens/AchievementPictures.h"
#include "game/screens/ScreenKit.h"
#include "game/services/LanguageManager.h"

namespace veloria {

using namespace screens;

namespace {
constexpr int COLUMNS = 3;
// Three columns take 3 * 570 + 2 * 12 = 1734 of the page's 1780 units and seven rows 7 * 98 + 6 *
// 12 = 758 of its 770, so a bigger card or gap needs a bigger page in Build.
constexpr Vec2 CARD_SIZE{570, 98};
constexpr float CARD_GAP = 12;

// The slot counts along the rows, with the middle column centred on the page: slot 5 is column 2,
// row 1, and lands at x = (2 - 1) * 582 = 582, y = -110.
AchievementCard& MakeCard(SceneObject& page, int slot) {
  const int column = slot % COLUMNS, row = slot / COLUMNS;
  const Vec2 position{(static_cast<float>(column) - 1) * (CARD_SIZE.x + CARD_GAP),
                      -static_cast<float>(row) * (CARD_SIZE.y + CARD_GAP)};
  SceneObject& o = Node(page, "Card" + std::to_string(slot), {0.5f, 1}, position, CARD_SIZE, {0.5f, 1});
  Picture(o, Plate(CARD_SIZE, {0.16f, 0.13f, 0.10f, 0.95f}, colors::PANEL_EDGE, 3));
  auto& card = o.AddComponent<AchievementCard>();
  // This emblem holds the place until Fill sets the achievement's own.
  card.image = &Picture(Node(o, "Image", {0, 0.5f}, {56, 0}, {84, 84}), AchievementEmblem("achievements_new/Other"));
  card.title = &Label(Node(o, "Title", {0, 1}, {110, -27}, {400, 40}, {0, 0.5f}), fonts::SMALL + 4,
                      engine::TextAlign::LEFT, colors::GOLD_TEXT);
  card.description = &Label(Node(o, "Description", {0, 0}, {110, 31}, {400, 52}, {0, 0.5f}), 21,
                            engine::TextAlign::LEFT, colors::TEXT);
  card.description->wrap = true;
  card.check = &Node(o, "Check", {1, 0.5f}, {-40, 0}, {52, 52});
  Picture(*card.check, Tick());
  return card;
}
}  // namespace

void AchievementsMenu::Build(engine::World& world) {
  MenuMusicTrack(world);
  SceneObject& root = ScreenRoot(world, SCENE);
  auto& menu = root.AddComponent<AchievementsMenu>();
  Title(root, "achievements_title");
  screens::BackButton(root, [&menu] { menu.MainMenuButton(); });
  menu.progress = &Label(Node(root, "Progress", {1, 1}, {-240, -70}, {420, 60}), fonts::BODY,
                         engine::TextAlign::RIGHT, colors::GOLD_TEXT);
  SceneObject& panel = Panel(root, "Panel", {1820, 800}, {0, -50});
  const int count = AchievementsData::ACHIEVEMENT_COUNT;
  // The last page takes what is left: 50 achievements would give pages of 21, 21 and 8.
  for (int first = 0; first < count; first += CARDS_PER_PAGE) {
    SceneObject& page = Node(panel, "Page" + std::to_string(menu.pages.size() + 1), {0.5f, 1}, {0, -22}, {1780, 770},
                             {0.5f, 1});
    // The slot restarts at 0 on each page while menu.cards keeps growing, so cards[21] is slot 0
    // of the second page.
    for (int i = first; i < count && i < first + CARDS_PER_PAGE; ++i) menu.cards.push_back(&MakeCard(page, i - first));
    menu.pages.push_back(&page);
  }
  SceneObject& pager = Node(root, "Pager", {0.5f, 0}, {0, 45}, {900, 80});
  MenuButton(pager, "PreviousButton", {0, 0.5f}, {140, 0}, {260, 76}, "achievements_previous", colors::BUTTON,
             fonts::BODY)
      .onClick.AddListener([&menu] { menu.ShowPage(menu.page() - 1); });
  MenuButton(pager, "NextButton", {1, 0.5f}, {-140, 0}, {260, 76}, "achievements_next", colors::BUTTON, fonts::BODY)
      .onClick.AddListener([&menu] { menu.ShowPage(menu.page() + 1); });
  menu.pageLabel = &Label(Node(pager, "Page", {0.5f, 0.5f}, {0, 0}, {300, 70}), fonts::BODY);
  // Comes last because it needs the pages and the label in place; it leaves just the first page
  // active.
  menu.ShowPage(0);
}

void AchievementsMenu::OnStart() { Fill(); }

void AchievementsMenu::Fill() {
  AchievementsData::Load();
  const bool chinese = LanguageManager::mLanguage == Language::Chinese;
  const auto& types = AchievementsData::AllTypes();
  int unlocked = 0;
  // Stops at the shorter list, so neither a card without a type nor a type without a card is read
  // out of range.
  for (size_t i = 0; i < cards.size() && i < types.size(); ++i) {
    AchievementCard& card = *cards[i];
    const AchievementsData::Achievement& a = AchievementsData::Get(types[i]);
    const std::string& name = AchievementsData::Name(types[i]);
    card.achievement = name;
    card.title->SetText(chinese ? a.nameCh : a.name);
    card.description->SetText(chinese ? a.descriptionCh : a.description);
    card.image->sprite = AchievementEmblem(AchievementsData::PicturePath(name));
    const bool isUnlocked = AchievementsData::IsUnlocked(types[i]);
    card.check->SetActive(isUnlocked);
    // A locked medal is shown faded, so the ticked ones stand out at a glance.
    card.image->color = isUnlocked ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.35f};
    unlocked += isUnlocked ? 1 : 0;
  }
  if (progress)
    progress->SetText(engine::Localization::Get("achievements_progress") + " " + std::to_string(unlocked) + " / " +
                      std::to_string(types.size()));
}

// Takes any number, so the pager buttons can pass page() - 1 or page() + 1 unchecked: with three
// pages, -1 gives page 2 and 3 gives page 0. With no pages it returns before the last index would
// become -1.
void AchievementsMenu::ShowPage(int page) {
  if (pages.empty()) return;
  const int last = static_cast<int>(pages.size()) - 1;
  page_ = page < 0 ? last : page > last ? 0 : page;  // the pager wraps round
  for (size_t i = 0; i < pages.size(); ++i) pages[i]->SetActive(static_cast<int>(i) == page_);
  if (pageLabel) pageLabel->SetText(std::to_string(page_ + 1) + " / " + std::to_string(pages.size()));
}

void AchievementsMenu::MainMenuButton() {
  Services::Get().AdHome();
  Services::Get().LoadLevel("MainMenu", false, 0.5f);
}

}  // namespace veloria
