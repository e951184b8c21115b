/*
 * Builds a dialog that starts out visible and lets its component decide, on start, whether it
 * stays. Closing it writes a flag to the store, and a later start reads that flag and hides the
 * notice.
 */
#include "game/screens/campaign/TapToPlayAnyLevelOnlyShowOnce.h"

#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/CampaignData.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

void TapToPlayAnyLevelOnlyShowOnce::OnStart() {
  // Only the map of a finished campaign has a point to tap for every level.
  CampaignData::Load();
  // An absent key reads as 0, so a player with no stored flag still gets the notice.
  if (!CampaignData::isCampaignFinished || engine::Store::Instance().GetInt(KEY, 0) == 1) object().SetActive(false);
}

void TapToPlayAnyLevelOnlyShowOnce::Close() {
  engine::Store& store = engine::Store::Instance();
  store.SetInt(KEY, 1);
  store.Save();
  object().SetActive(false);
}

TapToPlayAnyLevelOnlyShowOnce& TapToPlayAnyLevelOnlyShowOnce::Build(engine::SceneObject& parent) {
  using namespace screens;
  SceneObject& dialog = Dialog(parent, "TapToPlayAnyLevel", {900, 420}, "map_any_level_title");
  dialog.SetActive(true);
  SceneObject& plate = DialogPlate(dialog);
  engine::Text& text = TermLabel(Node(plate, "Text", {0.5f, 0.5f}, {0, 10}, {800, 160}), "Body",
                                 "map_any_level_text", fonts::BODY);
  text.wrap = true;
  // The listener holds this component by reference; the button sits on the same dialog, so both
  // belong to one object tree.
  auto& notice = dialog.AddComponent<TapToPlayAnyLevelOnlyShowOnce>();
  MenuButton(plate, "Ok", {0.5f, 0}, {0, 80}, {300, 84}, "map_any_level_ok", colors::GREEN)
      .onClick.AddListener([&notice] { notice.Close(); });
  return notice;
}

}  // namespace veloria
