/*
 * Holds the window choice in two static fields, reads it from the store in Load and hands it to
 * the installed callback in Apply. SetFullscreen and NextSize save before they apply, whereas Load
 * leaves the window alone until Apply is called.
 */
#include "game/progress/DisplaySettings.h"

#include "engine/store/Store.h"

namespace veloria {

bool DisplaySettings::fullscreen = false;
DisplaySettings::Size DisplaySettings::size = DisplaySettings::SIZES[0];

void DisplaySettings::Load() {
  engine::Store& store = engine::Store::Instance();
  fullscreen = store.GetInt(FULLSCREEN_KEY, 0) == 1;
  const int w = store.GetInt(WIDTH_KEY, SIZES[0].width), h = store.GetInt(HEIGHT_KEY, SIZES[0].height);
  size = SIZES[0];
  for (const Size& s : SIZES)
    if (s.width == w && s.height == h) size = s;
}

void DisplaySettings::SetFullscreen(bool on) {
  fullscreen = on;
  Save();
  Apply();
}

void DisplaySettings::NextSize() {
  size_t next = 0;
  // From 1920 x 1080 at index 2, (2 + 1) % 3 gives 0, so the choice wraps to 1280 x 720. A current
  // size that matches no entry also leads there.
  for (size_t i = 0; i < SIZES.size(); ++i)
    if (SIZES[i].width == size.width && SIZES[i].height == size.height) next = (i + 1) % SIZES.size();
  size = SIZES[next];
  Save();
  Apply();
}

std::string DisplaySettings::SizeText() {
  return std::to_string(size.width) + " \xC3\x97 " + std::to_string(size.height);
}

void DisplaySettings::Apply() {
  if (apply) apply(fullscreen, size.width, size.height);
}

void DisplaySettings::Save() {
  engine::Store& store = engine::Store::Instance();
  store.SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
  store.SetInt(WIDTH_KEY, size.width);
  store.SetInt(HEIGHT_KEY, size.height);
  store.Save();
}

}  // namespace veloria
