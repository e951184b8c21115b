// Reads a figure file of content/skeletons (bones, slots, skins of vector attachments,
// animations) into SkeletonData, checking every field; the first fault is reported as
// "file: field: reason".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Palette.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonLoader {
 public:
  // nullptr and `error` set when the file cannot be read or is not valid.
  static std::shared_ptr<SkeletonData> LoadFile(const std::string& path, std::string& error);
  static std::shared_ptr<SkeletonData> LoadText(std::string_view json, const std::string& sourceName,
                                                std::string& error);
};

// The figures and palettes of one content folder, each file loaded once and shared.
class SkeletonLibrary {
 public:
  // An empty folder means the content folder's "skeletons" (ContentRoot()).
  explicit SkeletonLibrary(std::string folder = {}) : folder_(std::move(folder)) {}
  void SetFolder(std::string folder);  // forgets what was loaded
  std::string Folder() const;

  // "<folder>/<name>.json"; nullptr (the error logged and kept in `error`) when it fails.
  std::shared_ptr<const SkeletonData> Get(std::string_view name, std::string* error = nullptr);
  // "<folder>/palettes.json" ("player", "enemy"); nullptr when missing.
  const Palette* FindPalette(std::string_view name, std::string* error = nullptr);

  // The game's library: content/skeletons of the content folder.
  static SkeletonLibrary& Global();

 private:
  std::string folder_;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded_;
  PaletteSet palettes_;
  bool palettesLoaded_ = false;
};

}  // namespace engine
