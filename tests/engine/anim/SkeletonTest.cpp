// Posing a figure: world positions of bones after rotations and mirroring, skins and
// attachments by name, and palette colours resolved when drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "TestRig.h"
#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

// Poses the test rig and compares the outcome with positions worked out by hand. Tests that look
// at geometry set rotations, flip or scale first, then call UpdateWorldTransform, and only then
// read world positions or draw. The skin and attachment tests need no such update, since they look
// at slots alone. Each skeleton gets freshly loaded rig data, so nothing carries over between
// tests.
struct RotationCase {
  const char* name;
  float body, arm1, arm2;  // local rotations (degrees)
  bool flip;
  Vec2 elbow, hand;        // world positions of arm2 and the hand's end
};

// The rig: body at (0, 1); arm1 (0.5 long) hangs from it; arm2 (0.4 long) from arm1's end.
class BonePositions : public ::testing::TestWithParam<RotationCase> {};

TEST_P(BonePositions, WorldPositionFollowsTheChainOfRotations) {
  const RotationCase c = GetParam();
  Skeleton skeleton(testrig::Load());
  skeleton.SetFlipX(c.flip);
  skeleton.FindBone("body")->pose.rotation = c.body;
  // The angle replaces the setup rotation instead of adding to it: arm1 is set up at -90, yet
  // passing 0 makes it point straight along x.
  ASSERT_TRUE(skeleton.SetBoneRotation("arm1", c.arm1));
  ASSERT_TRUE(skeleton.SetBoneRotation("arm2", c.arm2));
  skeleton.UpdateWorldTransform();
  const Vec2 elbow = skeleton.BoneWorldPosition("arm2");
  EXPECT_NEAR(elbow.x, c.elbow.x, 1e-5);
  EXPECT_NEAR(elbow.y, c.elbow.y, 1e-5);
  // A bone extends along its own x axis, so the local point (0.4, 0), the length of arm2, is the
  // far end of the hand.
  const Vec2 hand = skeleton.FindBone("arm2")->world.Apply({0.4f, 0});
  EXPECT_NEAR(hand.x, c.hand.x, 1e-5);
  EXPECT_NEAR(hand.y, c.hand.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BonePositions,
    ::testing::Values(
        RotationCase{"Hanging", 0, -90, 0, false, {0, 0.5f}, {0, 0.1f}},
        RotationCase{"ArmForward", 0, 0, 0, false, {0.5f, 1}, {0.9f, 1}},
        RotationCase{"ElbowBentUp", 0, 0, 90, false, {0.5f, 1}, {0.5f, 1.4f}},
        RotationCase{"BodyLeansForward", -90, 90, 0, false, {0.5f, 1}, {0.9f, 1}},
        RotationCase{"ArmUpBodyBack", 45, 45, -90, false, {0, 1.5f}, {0.4f, 1.5f}},
        RotationCase{"FlippedForward", 0, 0, 0, true, {-0.5f, 1}, {-0.9f, 1}},
        RotationCase{"FlippedElbowUp", 0, 0, 90, true, {-0.5f, 1}, {-0.5f, 1.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Skeleton, FlipMirrorsEveryBoneAboutTheVerticalAxis) {
  Skeleton a(testrig::Load()), b(testrig::Load());
  for (Skeleton* s : {&a, &b}) {
    s->SetBoneRotation("arm1", -30);
    s->SetBoneRotation("arm2", 50);
  }
  b.SetFlipX(true);
  a.UpdateWorldTransform();
  b.UpdateWorldTransform();
  // Root, body and arm1 sit at x = 0, so arm2 and leg are the bones that prove the mirroring: leg
  // moves from 0.1 to -0.1.
  for (size_t i = 0; i < a.bones().size(); ++i) {
    EXPECT_NEAR(b.bones()[i].worldPosition().x, -a.bones()[i].worldPosition().x, 1e-5);
    EXPECT_NEAR(b.bones()[i].worldPosition().y, a.bones()[i].worldPosition().y, 1e-5);
  }
  EXPECT_TRUE(b.bones()[2].world.IsMirrored());
}

TEST(Skeleton, SetupPoseRestoresBonesAndSlots) {
  Skeleton s(testrig::Load());
  s.SetBoneRotation("arm1", 33);
  s.SetAttachment("hand", "fist");
  // An empty name clears the slot, so the final check shows that the setup pose brings the torso
  // back.
  s.SetAttachment("torso", "");
  s.SetToSetupPose();
  EXPECT_FLOAT_EQ(s.FindBone("arm1")->pose.rotation, -90);
  EXPECT_EQ(s.FindSlot("hand")->attachmentName, "hand");
  ASSERT_NE(s.FindSlot("torso")->attachment, nullptr);
}

TEST(Skeleton, SkinFillsThePlaceholderAndKeepsItAcrossSkinChanges) {
  Skeleton s(testrig::Load());
  // This pointer is read again after each skin change, so SetSkin must update the slot in place.
  const Slot* weapon = s.FindSlot("weapon");
  EXPECT_EQ(weapon->attachment, nullptr);  // the default skin leaves the hand empty
  ASSERT_TRUE(s.SetSkin("Swordsman"));
  ASSERT_NE(weapon->attachment, nullptr);
  // The slot asks for an attachment called weapon. The default skin has only sword and axe there,
  // while Swordsman maps weapon to the sword, a line, and Axeman maps it to the axe, a polygon.
  EXPECT_EQ(weapon->attachment->shapes[0].kind, AttachmentShapeKind::LINE);
  ASSERT_TRUE(s.SetSkin("Axeman"));
  ASSERT_NE(weapon->attachment, nullptr);
  EXPECT_EQ(weapon->attachment->shapes[0].kind, AttachmentShapeKind::POLYGON);
  // An unknown skin is refused and the current one stays on.
  EXPECT_FALSE(s.SetSkin("Nobody"));
  EXPECT_EQ(s.skin()->name(), "Axeman");
}

TEST(Skeleton, AttachmentsByNameFromTheSkinThenTheDefaultSkin) {
  Skeleton s(testrig::Load());
  s.SetSkin("Swordsman");
  EXPECT_NE(s.GetAttachment("weapon", "weapon"), nullptr);  // the skin's
  EXPECT_NE(s.GetAttachment("weapon", "axe"), nullptr);     // the default skin's
  EXPECT_EQ(s.GetAttachment("weapon", "bow"), nullptr);
  EXPECT_EQ(s.GetAttachment("nope", "axe"), nullptr);
  ASSERT_TRUE(s.SetAttachment("weapon", "axe"));
  EXPECT_EQ(s.FindSlot("weapon")->attachmentName, "axe");
  EXPECT_FALSE(s.SetAttachment("weapon", "bow"));  // unknown: nothing changes
  EXPECT_EQ(s.FindSlot("weapon")->attachmentName, "axe");
  EXPECT_FALSE(s.SetAttachment("nope", "axe"));
  ASSERT_TRUE(s.SetAttachment("weapon", ""));
  EXPECT_EQ(s.FindSlot("weapon")->attachment, nullptr);
}

TEST(Skeleton, DrawResolvesPaletteNamesSoTheTwoArmiesDiffer) {
  Skeleton s(testrig::Load());
  s.SetSkin("Swordsman");
  s.UpdateWorldTransform();
  Palette blue = Palette::Neutral(), red = Palette::Neutral();
  blue.Set(PaletteKey::TEAM, {0, 0, 1, 1});
  red.Set(PaletteKey::TEAM, {1, 0, 0, 1});
  ShapeList a, b;
  s.Draw(a, blue);
  s.Draw(b, red);
  // Stops the test before the indexing below if a shape is missing; each of the three slots
  // contributes one shape.
  ASSERT_EQ(a.shapes.size(), 3u);  // torso, hand, sword in draw order
  EXPECT_EQ(a.shapes[0].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(b.shapes[0].color, (Color{1, 0, 0, 1}));
  // Only the team colour was changed, so metal still has its neutral value.
  EXPECT_EQ(a.shapes[2].color, blue.Get(PaletteKey::METAL));
  // Shapes are placed by their bone: the hand circle sits at the end of the hanging arm.
  EXPECT_EQ(a.shapes[1].kind, ShapeKind::CIRCLE);
  // Points of all shapes share one array, and firstPoint is the index where this shape begins. The
  // height is 1 for the body, less 0.5 for arm1, less 0.4 along arm2, which leaves 0.1.
  EXPECT_NEAR(a.points[a.shapes[1].firstPoint].y, 0.1f, 1e-5);
}

TEST(Skeleton, ScaleGrowsPositionsAndLineWidths) {
  Skeleton s(testrig::Load());
  s.SetScale(2);
  s.UpdateWorldTransform();
  // Unscaled, the elbow hangs at 1 - 0.5 = 0.5, so doubling puts it at 1.0.
  EXPECT_NEAR(s.BoneWorldPosition("arm2").y, 1.0f, 1e-5);
  ShapeList out;
  s.Draw(out, Palette::Neutral());
  // The torso line is 0.1 wide in the rig, so scale 2 draws it at 0.2.
  EXPECT_NEAR(out.shapes[0].thickness, 0.2f, 1e-5);
}

}  // namespace
}  // namespace engine
