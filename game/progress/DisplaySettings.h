// The player's window: fullscreen or a window of one of the offered sizes, kept in the store
// and applied when the program starts and whenever the settings panel changes it. The game
// only states the wish; the program's window code, installed as `apply`, carries it out.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace veloria {

class DisplaySettings {
 public:
  static inline const std::string FULLSCREEN_KEY = "fullscreen";
  static inline const std::string WIDTH_KEY = "windowWidth";
  static inline const std::string HEIGHT_KEY = "windowHeight";
  struct Size {
    int width, height;
  };
  static constexpr std::array<Size, 3> SIZES{{{1280, 720}, {1600, 900}, {1920, 1080}}};

  static bool fullscreen;
  static Size size;

  // Reads the store (absent keys: a 1280 x 720 window). A stored size that is not offered
  // falls back to the default.
  static void Load();
  static void SetFullscreen(bool on);
  // The next offered size after the current one (wrapping), applied and stored.
  static void NextSize();
  static std::string SizeText();

  // Carries the settings out on the real window (set by the program; none in tests).
  static inline std::function<void(bool fullscreen, int width, int height)> apply;
  static void Apply();

 private:
  static void Save();
};

}  // namespace veloria
