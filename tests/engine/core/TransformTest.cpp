// Transforms: composition with parents, mirroring, and re-parenting two ways.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
// Compares each axis within 1e-4 rather than exactly, because the poses pass through rotation and
// inverse scaling, which leave small rounding errors.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(TransformTest, ChildPositionComposesScaleMirrorAndRotation) {
  World world;
  SceneObject& parent = world.CreateObject("P");
  parent.SetLocalPosition({10, 2, 2});
  parent.SetLocalScale(Vec3{-2, 2, 1});  // mirrored
  SceneObject& child = world.CreateObject("C", &parent);
  child.SetLocalPosition({1, 1, -3});
  // Scale applies before translation: x = 10 + (-2 * 1) = 8, y = 2 + (2 * 1) = 4, z = 2 + (1 * -3)
  // = -1.
  ExpectNear(child.position(), {8, 4, -1});
  parent.SetLocalScale(Vec3{1, 1, 1});
  parent.SetLocalRotation(90);
  // A quarter turn takes the local (1, 1) to (-1, 1), so the child lands at (10 - 1, 2 + 1). The
  // turn is about z, which leaves the depth at -1.
  ExpectNear(child.position(), {9, 3, -1});
  ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});
}

TEST(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPlacement) {
  World world;
  SceneObject& a = world.CreateObject("A");
  a.SetLocalPosition({5, -3, -3});
  a.SetLocalScale(Vec3{-1, 1, 1});
  SceneObject& arrow = world.CreateObject("Arrow");
  arrow.SetLocalPosition({6, -2, 0});
  arrow.SetLocalRotation(30);

  arrow.SetParent(&a, true);
  ExpectNear(arrow.position(), {6, -2, 0});
  // The local x is (6 - 5) / -1 = -1. The local scale flips as well, so that -1 * -1 keeps the
  // arrow's world scale at 1.
  EXPECT_NEAR(arrow.localPosition().x, -1, 1e-4);  // mirrored parent: the local x flips
  EXPECT_NEAR(arrow.localScale().x, -1, 1e-4);

  SceneObject& b = world.CreateObject("B");
  b.SetLocalPosition({100, 0, 0});
  arrow.SetParent(&b, false);  // keeps local placement, moves with b
  // The local placement (-1, 1, 3) kept from under A is now read from (100, 0, 0), giving (99, 1,
  // 3).
  ExpectNear(arrow.position(), {99, 1, 3});
  arrow.SetParent(nullptr, true);
  ExpectNear(arrow.position(), {99, 1, 3});
  EXPECT_EQ(arrow.parent(), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
  World world;
  SceneObject& off = world.CreateObject("Off");
  off.SetActive(false);
  SceneObject& o = world.CreateObject("O");
  o.SetParent(&off);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_FALSE(o.activeInHierarchy());
  o.SetParent(nullptr);
  EXPECT_TRUE(o.activeInHierarchy());
}

TEST(TransformTest, SiblingIndexMovesWithinTheParent) {
  World world;
  SceneObject& p = world.CreateObject("P");
  SceneObject& a = world.CreateObject("a", &p);
  SceneObject& b = world.CreateObject("b", &p);
  SceneObject& c = world.CreateObject("c", &p);
  // With three children the index is 3 - 2 = 1: c leaves place 2 and b shifts up into it.
  c.SetSiblingIndex(p.childCount() - 2);  // second-to-last place
  EXPECT_EQ(p.child(0), &a);
  EXPECT_EQ(p.child(1), &c);
  EXPECT_EQ(p.child(2), &b);
}
