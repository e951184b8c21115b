#include "game/screens/LanguageSelectMenu.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/AchievementPictures.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdShow.h"
#include "game/services/LanguageManager.h"

namespace veloria {

using namespace screens;

namespace {
constexpr float OPEN_SECONDS = 0.2f;
constexpr float CARD_HEIGHT = 120;
const engine::Color CARD_COLOR{0.18f, 0.15f, 0.12f, 0.95f};
}  // namespace

void LanguageButton::UpdateFlag() {
  if (!label || !languageSelectMenu) return;
  const std::string current(engine::Localization::CurrentLanguageName());
  for (const auto& flag : languageSelectMenu->flags)
    if (flag.languageIdentifier == current)
      label->SetText(engine::Localization::Get("language_title") + ": " + flag.language);
}

void LanguageButton::Open() {
  if (!languageSelectMenu) return;
  AdShow::AdCom();  // a panel opens
  languageSelectMenu->object().SetActive(true);
}

void LanguageSelectMenu::Load() {
  if (!cardParent || !cards.empty()) return;
  for (size_t i = 0; i < flags.size(); ++i) {
    const LanguageData& flag = flags[i];
    engine::SceneObject* made = world().Instantiate(languageCardPrefab, cardParent);
    if (!made) return;
    engine::SceneObject& cardObject = *made;
    cardObject.SetName("Card_" + flag.languageIdentifier);
    if (auto* rect = cardObject.GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, -static_cast<float>(i) * (CARD_HEIGHT + 24)});
    auto* card = cardObject.GetComponent<LanguageCard>();
    if (engine::SceneObject* label = cardObject.FindChild("Label"))
      if (auto* text = label->GetComponent<engine::Text>()) text->SetText(flag.language);
    card->languageIdentifier = flag.languageIdentifier;
    cards.push_back(card);
    const std::string identifier = flag.languageIdentifier;
    cardObject.GetComponent<engine::Button>()->onClick.AddListener([this, identifier] { Choose(identifier); });
  }
  SetCorrectSelected();
}

void LanguageSelectMenu::Choose(const std::string& languageIdentifier) {
  // One language for the whole program: the term table, every bilingual component and the
  // game's own English-or-Chinese choices switch together, and the choice is kept.
  if (auto language = engine::LanguageFromName(languageIdentifier)) LanguageManager::SetLanguage(*language);
  if (languageButton) languageButton->UpdateFlag();
  SetCorrectSelected();
}

void LanguageSelectMenu::SetCorrectSelected() {
  const std::string current(engine::Localization::CurrentLanguageName());
  for (LanguageCard* card : cards)
    if (card->selectedImage) card->selectedImage->SetActive(card->languageIdentifier == current);
}

void LanguageSelectMenu::Close() { object().SetActive(false); }

void LanguageSelectMenu::OnEnable() {
  Load();
  SetCorrectSelected();
  // The panel grows from nothing as it opens.
  openedFor_ = 0;
  object().SetLocalScale({0, 0, 1});
  StartRoutine(
      [this] {
        openedFor_ += engine::Clock::RealDelta();
        const float t = std::min(1.0f, openedFor_ / OPEN_SECONDS);
        object().SetLocalScale({t, t, 1});
        return t >= 1;
      },
      true);
}

LanguageSelectMenu& LanguageSelectMenu::Build(engine::SceneObject& canvasRoot, engine::SceneObject& buttonParent) {
  // The opening button first, so the open dialog's dim layer lies over it.
  engine::Button& open = MenuButton(buttonParent, "LanguageButton", {0, 0}, {230, 55}, {400, 80}, "language_title", colors::BUTTON, 32);
  auto& languageButton = open.object().AddComponent<LanguageButton>();
  languageButton.label = open.object().FindChild("Label")->GetComponent<engine::Text>();
  open.onClick.AddListener([&languageButton] { languageButton.Open(); });
  // A dialog: keyboard focus stays on its cards and Escape presses its Back button.
  engine::SceneObject& panelObject = Dialog(canvasRoot, "LanguageSelectMenu", {700, 560}, "language_title");
  engine::SceneObject& plate = DialogPlate(panelObject);
  engine::SceneObject& list = Node(plate, "Cards", {0.5f, 1}, {0, -150}, {560, 300}, {0.5f, 1});
  auto& menu = panelObject.AddComponent<LanguageSelectMenu>();
  menu.cardParent = &list;
  engine::TemplateRegistry::Global().Register(menu.languageCardPrefab, [](engine::SceneObject& card) {
    card.AddComponent<engine::RectTransform>().Place({0.5f, 1}, {0, 0}, {560, CARD_HEIGHT}, {0.5f, 1});
    Picture(card, Box(CARD_COLOR, colors::PANEL_EDGE));
    card.AddComponent<engine::Button>();
    auto& languageCard = card.AddComponent<LanguageCard>();
    Label(Node(card, "Label", {0, 0.5f}, {40, 0}, {400, 80}, {0, 0.5f}), 48, engine::TextAlign::LEFT);
    engine::SceneObject& mark = Node(card, "Selected", {1, 0.5f}, {-70, 0}, {72, 72});
    Picture(mark, Tick());
    languageCard.selectedImage = &mark;
  });
  engine::Button& back = MenuButton(plate, "BackButton", {0.5f, 0}, {0, 70}, {300, 90}, "menu_back", colors::BUTTON, 40);
  back.isCancelButton = true;
  back.onClick.AddListener([&menu] { menu.Close(); });

  languageButton.languageSelectMenu = &menu;
  menu.languageButton = &languageButton;
  languageButton.UpdateFlag();
  return menu;
}

}  // namespace veloria
