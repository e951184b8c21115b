// The drawing order: layer, then sorting order, then depth (smallest z in front), then the
// order of submission for equal keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {

// Checks the order in which DrawList hands out its items, and the SortingLayers table that turns
// layer names into ids. An item's key holds layer, sorting order, depth and submission sequence;
// after Sort(), order() lists submission indices from back to front. The shape lists are empty,
// since only the keys matter here. The layer table is shared static state, so the test that
// registers a layer resets it before and after.
struct Entry {
  const char* name;
  const char* layer;
  int order;
  float z;
};

std::vector<std::string> DrawnOrder(const std::vector<Entry>& entries) {
  static ShapeList empty;
  DrawList list;
  // Items go in one by one in the order of entries, so an index from order() is also an index into
  // entries. A misspelled layer name would not fail here, because Id() falls back to Default.
  for (const auto& e : entries) list.AddShapes(empty, {}, SortingLayers::Id(e.layer), e.order, e.z);
  list.Sort();
  std::vector<std::string> names;
  for (uint32_t i : list.order()) names.push_back(entries[i].name);
  return names;
}

TEST(DrawOrder, LayerThenOrderThenNearestDepthInFrontThenSubmission) {
  struct Case {
    const char* rule;
    std::vector<Entry> entries;
    std::vector<std::string> backToFront;
  };
  // In the first case the weaker keys pull against the rule: "sky" has the largest order, 5000,
  // and the smallest z, -90, yet its layer must still put it at the back.
  const std::vector<Case> cases = {
      {"layers in registration order whatever the order and depth",
       {{"ui", "UI", -100, -50}, {"stage", "Stage", 1000, 50}, {"sky", "Background", 5000, -90}},
       {"sky", "stage", "ui"}},
      {"a larger sorting order is in front within a layer, whatever the depth",
       {{"front", "Stage", 2, 10}, {"back", "Stage", 1, -10}},
       {"back", "front"}},
      {"the smallest z (the near edge) is drawn last",
       {{"near", "Stage", 0, -4.7f}, {"far", "Stage", 0, -2.3f}, {"middle", "Stage", 0, -3.5f}},
       {"far", "middle", "near"}},
      {"equal keys keep their submission order",
       {{"first", "Stage", 0, -3}, {"second", "Stage", 0, -3}, {"third", "Stage", 0, -3}},
       {"first", "second", "third"}},
      {"negative sorting orders come first",
       {{"zero", "Default", 0, 0}, {"minus", "Default", -5, 0}},
       {"minus", "zero"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawnOrder(c.entries), c.backToFront) << c.rule;
}

TEST(DrawOrder, StableForManyEqualKeysAmongOthers) {
  // std::sort is not stable: the submission sequence must break the ties.
  std::vector<Entry> entries;
  static const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  // The pair i % 3 and i % 2 repeats every 6 entries, so the 64 entries form 6 groups of 10 or 11
  // equal keys. Entries 0, 6 and 12, for example, all have order 0 and z -2.
  for (int i = 0; i < 64; ++i) entries.push_back({names[i % 8], "Stage", i % 3, i % 2 ? -3.0f : -2.0f});
  ShapeList empty;
  DrawList list;
  for (const auto& e : entries) list.AddShapes(empty, {}, SortingLayers::STAGE, e.order, e.z);
  list.Sort();
  // Looking at neighbours is enough, because entries with equal order and depth end up side by
  // side once sorted.
  for (size_t k = 1; k < list.order().size(); ++k) {
    const SortKey& a = list.item(list.order()[k - 1]).key;
    const SortKey& b = list.item(list.order()[k]).key;
    EXPECT_TRUE(DrawsBefore(a, b));
    if (a.order == b.order && a.z == b.z) {
      EXPECT_LT(a.sequence, b.sequence);
    }
  }
}

// Every ordered comparison with NaN is false, so a plain z comparison would make it equal to both
// 1 and -1, which are not equal to each other. std::sort needs a consistent ordering and has
// undefined behaviour without one.
TEST(DrawOrder, NotANumberDepthDoesNotBreakTheSort) {
  ShapeList empty;
  DrawList list;
  list.AddShapes(empty, {}, SortingLayers::STAGE, 0, 1);
  list.AddShapes(empty, {}, SortingLayers::STAGE, 0, std::nanf(""));
  list.AddShapes(empty, {}, SortingLayers::STAGE, 0, -1);
  list.Sort();
  EXPECT_EQ(list.order(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(SortingLayersRegistry, StandardLayersThenRegisteredOnesUnknownNamesGoToDefault) {
  SortingLayers::Reset();
  EXPECT_EQ(SortingLayers::Id("Background"), SortingLayers::BACKGROUND);
  EXPECT_EQ(SortingLayers::Id("Stage"), SortingLayers::STAGE);
  EXPECT_EQ(SortingLayers::Id("UI"), SortingLayers::UI);
  const int overlay = SortingLayers::Register("Overlay");
  EXPECT_GT(overlay, SortingLayers::UI);
  EXPECT_EQ(SortingLayers::Register("Overlay"), overlay);
  EXPECT_EQ(SortingLayers::Name(overlay), "Overlay");
  // An unregistered spelling gives the Default layer rather than an error.
  EXPECT_EQ(SortingLayers::Id("Stgae"), SortingLayers::DEFAULT);
  SortingLayers::Reset();
  EXPECT_FALSE(SortingLayers::Has("Overlay"));
}

}  // namespace
}  // namespace engine
