/*
 * Builds the settings dialog in code and joins its controls to the static settings classes, which
 * hold the actual state; the component keeps only pointers to a few widgets. A change made by the
 * player runs from a widget through its listener into SoundSettingsData, DisplaySettings or
 * LanguageManager. The other direction is OnEnable, which copies the stored values back into the
 * widgets without firing those listeners. Build has to run first, since it creates the widgets and
 * fills in the pointers OnEnable reads.
 */
#include "game/screens/SettingsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/SoundSettingsData.h"
#include "game/screens/AdShowView.h"
#include "game/screens/ScreenKit.h"
#include "game/services/LanguageManager.h"

namespace veloria {

using namespace screens;

namespace {

// Makes one switch row, `y` units from the plate's top edge (negative is down). The Toggle sits on
// the row, so the whole row is the tap target and not just the box at its right end.
engine::Toggle& Switch(SceneObject& plate, const std::string& name, float y, const std::string& term) {
  SceneObject& row = Node(plate, name, {0.5f, 1}, {0, y}, {760, 84});
  Picture(row, Plate({760, 84}, colors::BUTTON, colors::PANEL_EDGE, 3));
  SceneObject& label = Node(row, "Label", {0, 0.5f}, {30, 0}, {500, 80}, {0, 0.5f});
  Label(label, fonts::BODY, engine::TextAlign::LEFT).SetTerm(term);
  SceneObject& box = Node(row, "Box", {1, 0.5f}, {-60, 0}, {64, 64});
  // The box and its check mark let taps through to the row beneath.
  Picture(box, Box({0.05f, 0.05f, 0.05f, 0.9f}, colors::PANEL_EDGE)).raycastTarget = false;
  SceneObject& check = Stretched(box, "On", 10);
  Picture(check, Box(colors::GREEN, {1, 0.95f, 0.7f, 1}, 2)).raycastTarget = false;
  auto& toggle = row.AddComponent<engine::Toggle>();
  toggle.checkmark = &check;
  toggle.highlightedColor = {1.25f, 1.2f, 1.05f, 1};
  return toggle;
}

}  // namespace

SettingsPanel& SettingsPanel::Build(SceneObject& parent) {
  SceneObject& dialog = Dialog(parent, "SettingsPanel", {900, 860}, "settings_title");
  SceneObject& plate = DialogPlate(dialog);
  auto& panel = dialog.AddComponent<SettingsPanel>();
  // Rows follow each other in steps of 100 units, from -170 down to -570; at 84 units high that
  // leaves a gap of 16.
  panel.toggleMusic = &Switch(plate, "Music", -170, "settings_music");
  panel.toggleEffects = &Switch(plate, "Effects", -270, "settings_effects");
  panel.toggleFullscreen = &Switch(plate, "Fullscreen", -370, "settings_fullscreen");
  // ApplyToMixer is not given the on/off value, so the choice has to be stored before it is
  // called.
  panel.toggleMusic->onValueChanged.AddListener([](bool on) {
    SoundSettingsData::SetMusicEnabled(on);
    SoundSettingsData::ApplyToMixer(SoundSettingsData::SNAPSHOT_TRANSITION_SECONDS);
  });
  panel.toggleEffects->onValueChanged.AddListener([](bool on) {
    SoundSettingsData::SetEffectsEnabled(on);
    SoundSettingsData::ApplyToMixer(SoundSettingsData::SNAPSHOT_TRANSITION_SECONDS);
  });
  panel.toggleFullscreen->onValueChanged.AddListener([](bool on) { DisplaySettings::SetFullscreen(on); });

  SceneObject& sizeRow = Node(plate, "WindowSizeRow", {0.5f, 1}, {0, -470}, {760, 84});
  Label(Node(sizeRow, "Label", {0, 0.5f}, {30, 0}, {360, 80}, {0, 0.5f}), fonts::BODY, engine::TextAlign::LEFT)
      .SetTerm("settings_window");
  engine::Button& size = MenuButton(sizeRow, "WindowSize", {1, 0.5f}, {-170, 0}, {320, 80}, "", colors::BLUE, fonts::BODY);
  // The size is a computed text and not a term, so the button gets no term and its "Label" child
  // is kept for later updates.
  panel.sizeText = size.object().FindChild("Label")->GetComponent<engine::Text>();
  // The capture refers to the component itself, not to Build's local name for it, so it stays good
  // after Build returns.
  size.onClick.AddListener([&panel] {
    DisplaySettings::NextSize();
    panel.sizeText->SetText(DisplaySettings::SizeText());
  });

  SceneObject& languageRow = Node(plate, "LanguageRow", {0.5f, 1}, {0, -570}, {760, 84});
  Label(Node(languageRow, "Label", {0, 0.5f}, {30, 0}, {300, 80}, {0, 0.5f}), fonts::BODY, engine::TextAlign::LEFT)
      .SetTerm("settings_language");
  // Each language is named in itself, so a player who cannot read the other still finds it.
  engine::Button& english = MenuButton(languageRow, "English", {1, 0.5f}, {-330, 0}, {200, 80}, "", colors::BUTTON, fonts::BODY);
  english.object().FindChild("Label")->GetComponent<engine::Text>()->SetText("English");
  english.onClick.AddListener([] { LanguageManager::SetLanguage(Language::English); });
  engine::Button& chinese = MenuButton(languageRow, "Chinese", {1, 0.5f}, {-115, 0}, {200, 80}, "", colors::BUTTON, fonts::BODY);
  chinese.object().FindChild("Label")->GetComponent<engine::Text>()->SetText("\xE4\xB8\xAD\xE6\x96\x87");
  chinese.onClick.AddListener([] { LanguageManager::SetLanguage(Language::Chinese); });

  // The store channel's items (none on the desktop) between the language and Close.
  AdShowView::Build(plate, -675);
  engine::Button& close = MenuButton(plate, "Close", {0.5f, 0}, {0, 80}, {360, 90}, "settings_close", colors::GREEN);
  close.isCancelButton = true;
  panel.closeButton = &close;
  close.onClick.AddListener([&panel] { panel.HidePanel(); });
  return panel;
}

void SettingsPanel::ShowPanel() { object().SetActive(true); }

void SettingsPanel::HidePanel() { object().SetActive(false); }

void SettingsPanel::OnEnable() {
  // Setting the switches the ordinary way would fire their listeners, and merely opening the panel
  // would store and apply the settings again.
  if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(SoundSettingsData::IsMusicEnabled());
  if (toggleEffects) toggleEffects->SetIsOnWithoutNotify(SoundSettingsData::IsSoundEnabled());
  // Load comes before the reads below, which take `fullscreen` and the size text from
  // DisplaySettings.
  DisplaySettings::Load();
  if (toggleFullscreen) toggleFullscreen->SetIsOnWithoutNotify(DisplaySettings::fullscreen);
  if (sizeText) sizeText->SetText(DisplaySettings::SizeText());
}

}  // namespace veloria
