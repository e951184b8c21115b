/*
 * Shows unlocked achievements one at a time in a banner above the screens. Names wait in a static
 * queue, so they can be added before any banner exists; the first one creates the banner from its
 * template when a world is running. ShowNext takes a name from the queue and sets a timer, and
 * Finish hides the banner and calls ShowNext again until the queue is empty.
 */
#include "game/screens/AchievementPopup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/AchievementsData.h"
#include "game/services/LanguageManager.h"
#include "game/screens/AchievementPictures.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

void AchievementPopup::AddShowAchievement(const std::string& name) {
  // Only waiting names are compared: the one on display has already left the queue and can be
  // queued again.
  if (std::find(achievementsToShow.begin(), achievementsToShow.end(), name) != achievementsToShow.end()) return;
  achievementsToShow.push_back(name);
  TryShow();
}

void AchievementPopup::TryShow() {
  if (!instance) {
    // The new banner shows the queue when it starts; without a running world (a store tool,
    // a unit test of the store alone) the names wait for the first banner.
    engine::World* world = engine::World::CurrentOrNull();
    if (world && world->templates().Find(RESOURCE)) world->Instantiate(RESOURCE);
    return;
  }
  instance->ShowNext();
}

bool AchievementPopup::IsShowing() const { return banner && banner->activeSelf(); }

void AchievementPopup::ShowNext() {
  // While a banner is up the name simply stays queued, as Finish calls back here.
  if (IsShowing() || achievementsToShow.empty()) return;
  // A copy, because the erase below destroys the queue's own string.
  const std::string name = achievementsToShow.front();
  achievementsToShow.erase(achievementsToShow.begin());
  const AchievementsData::Achievement* a = AchievementsData::Find(name);
  const bool chinese = LanguageManager::mLanguage == Language::Chinese;
  // A name that AchievementsData does not know is shown as it stands, with an empty description.
  if (title) title->SetText(a ? (chinese ? a->nameCh : a->name) : name);
  if (description) description->SetText(a ? (chinese ? a->descriptionCh : a->description) : "");
  if (picture) picture->sprite = AchievementEmblem(AchievementsData::PicturePath(name));
  shown_ = name;
  if (banner) banner->SetActive(true);
  // Real time: the notice must not freeze behind a pause menu or an end screen.
  Invoke(SHOW_SECONDS, [this] { Finish(); }, true);
}

void AchievementPopup::Finish() {
  // Must come before ShowNext, which returns at once while the banner is active.
  if (banner) banner->SetActive(false);
  if (title) title->SetText("");
  shown_.clear();
  ShowNext();
}

void AchievementPopup::OnCreate() {
  // A second popup removes itself and returns before owner_ is set, so its OnDestroy leaves the
  // first one's instance alone.
  if (instance && instance != this) {
    world().Destroy(object());
    return;
  }
  instance = this;
  owner_ = true;
  // Keeps the one banner, its timer and its place as instance across scene changes.
  object().MarkPersistent();
  if (banner) banner->SetActive(false);
  AchievementsData::Load();
  // Starts on the names that were queued before this banner existed.
  ShowNext();
}

void AchievementPopup::OnDestroy() {
  if (owner_ && instance == this) instance = nullptr;
}

void AchievementPopup::ResetStaticState() {
  achievementsToShow.clear();
  instance = nullptr;
}

void AchievementPopup::RegisterTemplate() {
  engine::TemplateRegistry::Global().Register(RESOURCE, [](engine::SceneObject& root) {
    // The component's pointers are filled in as the nodes are built; the methods above test them
    // for null before use.
    auto& popup = root.AddComponent<AchievementPopup>();
    engine::SceneObject& canvasObject = root.world().CreateObject("Canvas", &root);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.sortOrder = 200;       // over every screen and the loading overlay
    canvas.receivesInput = false;  // a notice never takes a tap meant for the screen below
    engine::SceneObject& banner = Node(canvasObject, "Banner", {0.5f, 1}, {0, -30}, {860, 170}, {0.5f, 1});
    Picture(banner, Box(colors::PANEL, colors::PANEL_EDGE, 4));
    engine::SceneObject& pictureObject = Node(banner, "Picture", {0, 0.5f}, {95, 0}, {130, 130});
    popup.picture = &Picture(pictureObject, AchievementEmblem("achievements_new/Other"));
    engine::SceneObject& heading = Node(banner, "Heading", {0, 1}, {180, -30}, {640, 36}, {0, 0.5f});
    Label(heading, 26, engine::TextAlign::LEFT, colors::MUTED_TEXT).SetTerm("achievement_unlocked");
    engine::SceneObject& titleObject = Node(banner, "Title", {0, 1}, {180, -75}, {640, 50}, {0, 0.5f});
    popup.title = &Label(titleObject, 42, engine::TextAlign::LEFT, colors::GOLD_TEXT);
    engine::SceneObject& descriptionObject = Node(banner, "Description", {0, 1}, {180, -127}, {650, 60}, {0, 0.5f});
    popup.description = &Label(descriptionObject, 28, engine::TextAlign::LEFT, colors::TEXT);
    popup.description->wrap = true;
    popup.banner = &banner;
  });
}

}  // namespace veloria
