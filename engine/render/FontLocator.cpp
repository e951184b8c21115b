// Font discovery through fc-match with fallback to the known Debian paths.
#include "engine/render/FontLocator.h"

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

// Resolves each family to a font file and face index: fontconfig's answer is taken if it names the
// family and the file exists, otherwise the known path is tried with face 0. The Latin face is
// looked up first, and a failure there ends the search.
struct Wanted {
  const char* family;
  const char* knownPath;
  const char* package;
};

// Asks fc-match for a family; fontconfig always answers with something, so only a match of
// the family we asked for counts.
bool AskFontconfig(const Wanted& w, std::string& path, int& index) {
  const std::string command = std::string("fc-match -f '%{file}|%{family}|%{index}' '") + w.family + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string answer;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) answer.append(buffer, n);
  pclose(pipe);
  // The outer bars are searched from opposite ends, so a bar inside the family part would not
  // shift the index.
  const size_t bar1 = answer.find('|');
  const size_t bar2 = answer.rfind('|');
  // Empty output has no bar, and a single bar is found by both searches; neither holds all three
  // fields.
  if (bar1 == std::string::npos || bar2 == bar1) return false;
  const std::string file = answer.substr(0, bar1);
  const std::string family = answer.substr(bar1 + 1, bar2 - bar1 - 1);
  // A substring test, because fontconfig may list several names for one family.
  if (family.find(w.family) == std::string::npos) return false;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  path = file;
  index = std::atoi(answer.c_str() + bar2 + 1);
  return true;
}

bool Find(const Wanted& w, std::string& path, int& index, std::string* error) {
  if (AskFontconfig(w, path, index)) return true;
  std::error_code ec;
  if (std::filesystem::exists(w.knownPath, ec)) {
    path = w.knownPath;
    index = 0;
    return true;
  }
  if (error)
    *error = std::string("Font \"") + w.family + "\" not found (looked through fontconfig and at " + w.knownPath +
             "); install the Debian package " + w.package;
  return false;
}

}  // namespace

bool FontLocator::Locate(FontFiles& out, std::string* error) {
  static const Wanted LATIN{"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"};
  static const Wanted CHINESE{"WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                              "fonts-wqy-microhei"};
  // When only the second lookup fails, the Latin fields are already filled although the result is
  // false.
  if (!Find(LATIN, out.latin, out.latinIndex, error)) return false;
  return Find(CHINESE, out.chinese, out.chineseIndex, error);
}

}  // namespace engine
