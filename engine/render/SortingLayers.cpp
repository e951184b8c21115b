// The registry of sorting layers.
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Maps layer names to draw indices through one shared list in which a layer's position is its id.
// The order here must therefore match the constants BACKGROUND (0) to UI (4). Failed lookups go
// into a second list, which limits the warning to one per name.
std::vector<std::string> StandardLayers() { return {"Background", "Default", "Stage", "Foreground", "UI"}; }

// Built on first call, so other static initialisers can already use it.
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers = StandardLayers();
  return layers;
}

std::vector<std::string>& Reported() {
  static std::vector<std::string> reported;
  return reported;
}

}  // namespace

int SortingLayers::Id(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  for (const auto& r : Reported())
    if (r == name) return DEFAULT;
  Reported().emplace_back(name);
  Log::Warning("Unknown sorting layer \"" + std::string(name) + "\": drawn in \"Default\"");
  return DEFAULT;
}

bool SortingLayers::Has(std::string_view name) {
  for (const auto& l : Layers())
    if (l == name) return true;
  return false;
}

int SortingLayers::Register(std::string_view name) {
  auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  // Appending leaves earlier ids unchanged; the first layer added to the standard five gets 5.
  layers.emplace_back(name);
  return static_cast<int>(layers.size() - 1);
}

// The reference may point into the list, so copy it before calling Register or Reset.
const std::string& SortingLayers::Name(int id) {
  static const std::string unknown = "Default";
  const auto& layers = Layers();
  return id >= 0 && id < static_cast<int>(layers.size()) ? layers[id] : unknown;
}

int SortingLayers::Count() { return static_cast<int>(Layers().size()); }

void SortingLayers::Reset() {
  Layers() = StandardLayers();
  // Unknown names will be logged afresh.
  Reported().clear();
}

}  // namespace engine
