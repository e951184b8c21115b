// Finds the two faces our texts need: DejaVu Sans for Latin and WenQuanYi Micro Hei for
// Chinese. Asks fontconfig first, then the Debian paths, and names the missing package.
#pragma once

#include <string>

namespace engine {

struct FontFiles {
  std::string latin;    // DejaVu Sans
  int latinIndex = 0;
  std::string chinese;  // WenQuanYi Micro Hei
  int chineseIndex = 0; // face index inside the .ttc collection
};

class FontLocator {
 public:
  // False with a message naming the Debian package to install when a face is missing.
  static bool Locate(FontFiles& out, std::string* error = nullptr);
};

}  // namespace engine
