// The state fingerprint: FNV-1a over exact bit patterns, order and boundaries included, and
// the world helper that sees active objects only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/StateHash.h"
#include "engine/core/World.h"

using namespace engine;

TEST(StateHash, MatchesTheFnv1aReferenceValues) {
  EXPECT_EQ(StateHash().value(), 0xcbf29ce484222325ull);
  EXPECT_EQ(StateHash().AddBytes("a", 1).value(), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(StateHash().AddBytes("foobar", 6).value(), 0x85944171f73967e8ull);
}

TEST(StateHash, DistinguishesWhatARoundedPrintWouldNot) {
  auto one = [](auto v) { return StateHash().Add(v).value(); };
  EXPECT_NE(one(0.0f), one(-0.0f));                               // bit patterns, not values
  EXPECT_NE(one(1.0f), one(std::nextafter(1.0f, 2.0f)));          // one ulp
  EXPECT_NE(one(0.1f), one(0.1));                                 // float and double differ
  EXPECT_EQ(one(7), one(int64_t{7}));                             // integer widths agree
  EXPECT_NE(StateHash().Add(1).Add(2).value(), StateHash().Add(2).Add(1).value());  // order
  EXPECT_NE(StateHash().Add("ab").Add("c").value(), StateHash().Add("a").Add("bc").value());
  EXPECT_EQ(StateHash().Add(Vec3(1, 2, 3)).value(), StateHash().Add(1.0f).Add(2.0f).Add(3.0f).value());
  EXPECT_EQ(StateHash().Add(std::string("gold")).value(), StateHash().Add("gold").value());
}

TEST(StateHash, WorldTransformsSeeActiveObjectsNamesPlacesAndShape) {
  auto build = [](World& w) {
    SceneObject& unit = w.CreateObject("Unit");
    unit.SetPosition({1, -3, -3});
    SceneObject& figure = w.CreateObject("Figure", &unit);
    figure.SetLocalPosition({0, 0.5f, 0});
    SceneObject& pooled = w.CreateObject("Blood(Clone)");
    pooled.SetActive(false);
    return &unit;
  };
  World a;
  SceneObject* unitA = build(a);
  uint64_t base = HashWorldTransforms(a).value();
  {
    World b;
    build(b);
    EXPECT_EQ(HashWorldTransforms(b).value(), base);
  }
  // Waiting pool instances do not count, wherever they sit.
  SceneObject* pooled = a.FindByName("Blood(Clone)", true);
  pooled->SetPosition({50, 50, 0});
  EXPECT_EQ(HashWorldTransforms(a).value(), base);
  pooled->SetActive(true);
  EXPECT_NE(HashWorldTransforms(a).value(), base);
  pooled->SetActive(false);

  // A child's world position moves with its parent, by a single ulp.
  unitA->SetPosition({std::nextafter(1.0f, 2.0f), -3, -3});
  EXPECT_NE(HashWorldTransforms(a).value(), base);
  unitA->SetPosition({1, -3, -3});
  EXPECT_EQ(HashWorldTransforms(a).value(), base);

  unitA->SetName("Unit7");
  EXPECT_NE(HashWorldTransforms(a).value(), base);
  unitA->SetName("Unit");

  // The same objects in another shape (the figure made a root at the same place).
  a.FindByName("Figure")->SetParent(nullptr, true);
  EXPECT_NE(HashWorldTransforms(a).value(), base);

  // The battle adds its own fields after the transforms.
  StateHash h = HashWorldTransforms(a);
  uint64_t before = h.value();
  h.Add(250);
  EXPECT_NE(h.value(), before);
}
