// The named sorting layers, drawn in the order they were registered: the sky and hills in
// "Background", effects in "Default", the battle in "Stage", close props in "Foreground",
// the interface in "UI". Game code refers to layers by name; the renderer sorts by index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Indices of the layers every game starts with.
  static constexpr int BACKGROUND = 0;
  static constexpr int DEFAULT = 1;
  static constexpr int STAGE = 2;
  static constexpr int FOREGROUND = 3;
  static constexpr int UI = 4;

  // The index of a layer. An unknown name is logged once and drawn in "Default", so a typo in
  // data shows up in the log rather than as a missing figure.
  static int Id(std::string_view name);
  static bool Has(std::string_view name);
  // Appends a layer (drawn after all registered ones); an existing name keeps its index.
  static int Register(std::string_view name);
  static const std::string& Name(int id);
  static int Count();
  // Back to the five standard layers.
  static void Reset();
};

}  // namespace engine
