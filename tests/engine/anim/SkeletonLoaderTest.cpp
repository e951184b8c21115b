// A broken figure or palette file is refused with the file, the field and the fault.
#include <gtest/gtest.h>

#include <string>

#include "TestRig.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonLoader.h"

namespace engine {
namespace {

// Feeds the loaders broken text and checks that the error says where the fault is. Each BrokenCase
// row makes one edit to the good rig through Replace, and the parameterised test loads the result
// and inspects the error string. Replace changes the first match only, and a fragment that is not
// found fails the test, so a row cannot quietly load the unbroken rig after RIG_JSON is edited.
// The remaining tests cover an unreadable path, a duration taken from the keys, and palette files.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct BrokenCase {
  const char* name;
  // Must match RIG_JSON character for character, spaces included, and its first occurrence must be
  // the place the row means to break.
  const char* from;
  // May be empty, which deletes the fragment: CircleWithoutRadius drops the radius field this way.
  const char* to;
  const char* expected;  // in the error
};

class BrokenFigureFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFigureFile, ErrorNamesFileAndField) {
  const BrokenCase c = GetParam();
  std::string error;
  auto data = SkeletonLoader::LoadText(Replace(testrig::RIG_JSON, c.from, c.to), "content/skeletons/testrig.json", error);
  EXPECT_EQ(data, nullptr);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: the path has to open the message.
  EXPECT_EQ(error.rfind("content/skeletons/testrig.json: ", 0), 0u) << error;
  // A substring is enough here, so a row may give just part of the message, as BadHex does with
  // the field alone.
  EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

// Indices in the expected paths count from zero in file order: arm2 is the fourth bone, hence
// bones[3]. Edits sit right on the rule they test. KeysOutOfOrder puts 0.4 after 0.5, so the third
// key, rotate[2], is blamed, and EventAtTheEnd moves the event to 0.75, exactly the length of
// Swing, which the half-open range excludes. The row names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFigureFile,
    ::testing::Values(
        BrokenCase{"UnknownParent", R"("parent": "arm1", "x": 0.5)", R"("parent": "arm9", "x": 0.5)",
                   "bones[3] \"arm2\".parent: unknown bone \"arm9\""},
        BrokenCase{"BoneNumberAsText", R"("y": 1})", R"("y": "up"})", "bones[1] \"body\".y: must be a number"},
        BrokenCase{"SlotOnMissingBone", R"("bone": "body", "attachment": "torso")", R"("bone": "chest", "attachment": "torso")",
                   "slots[0] \"torso\".bone: unknown bone \"chest\""},
        BrokenCase{"UnknownColour", R"("color": "team")", R"("color": "teem")", "skins.default.torso.torso.shapes[0].color: unknown colour \"teem\""},
        BrokenCase{"BadHex", R"("color": "team")", R"("color": "#12345")", "shapes[0].color"},
        BrokenCase{"CircleWithoutRadius", R"("radius": 0.05, )", "", "skins.default.hand.hand.shapes[0].radius"},
        BrokenCase{"LikeMissing", R"({"like": "axe"})", R"({"like": "hammer"})", "skins.Axeman.weapon.weapon.like"},
        BrokenCase{"KeysOutOfOrder", "[[0, 0], [0.38, 120], [0.75, 0]]", "[[0, 0], [0.5, 120], [0.4, 0]]",
                   "animations.Swing.bones.arm1.rotate[2]: keys must be in time order"},
        BrokenCase{"UnknownBoneInAnimation", R"("Lean": {"duration": 1, "bones": {"body")", R"("Lean": {"duration": 1, "bones": {"bod")",
                   "animations.Lean.bones.bod: unknown bone"},
        BrokenCase{"BadCurve", "[0.38, 120]", "[0.38, 120, \"wobbly\"]", "animations.Swing.bones.arm1.rotate[1][2]: unknown curve"},
        BrokenCase{"EventAtTheEnd", R"("time": 0.38, "name": "Hit")", R"("time": 0.75, "name": "Hit")",
                   "animations.Swing.events[0].time: must lie in [0, duration)"},
        BrokenCase{"EventWithoutName", R"("time": 0.38, "name": "Hit")", R"("time": 0.38)", "animations.Swing.events[0].name: missing"},
        BrokenCase{"EventIntNotWhole", R"("int": 3)", R"("int": 3.5)", "animations.Chop.events[0].int: must be a whole number"},
        BrokenCase{"UnknownAttachmentKey", R"([[0.5, "fist"]])", R"([[0.5, "claw"]])",
                   "animations.Flash.slots.hand.attachment[0]: no skin has the attachment \"claw\""},
        BrokenCase{"MisspeltBoneField", R"("rotation": -90, "length": 0.5)", R"("rotaton": -90, "length": 0.5)",
                   "bones[2] \"arm1\".rotaton: unknown field"},
        BrokenCase{"MisspeltShapeField", R"("width": 0.04, "color": "metal")", R"("widht": 0.04, "color": "metal")",
                   "skins.default.weapon.sword.shapes[0].widht: unknown field"},
        BrokenCase{"DuplicateField", R"("skeleton": "testrig",)", R"("skeleton": "testrig", "skeleton": "again",)",
                   "duplicate field"},
        BrokenCase{"NoDefaultSkin", R"("default": {)", R"("base": {)", "skins.default: missing"},
        BrokenCase{"NotJson", R"("skeleton": "testrig",)", R"("skeleton": testrig,)", "malformed JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonLoader, MissingFileIsNamed) {
  std::string error;
  EXPECT_EQ(SkeletonLoader::LoadFile("/nonexistent/figure.json", error), nullptr);
  EXPECT_EQ(error, "/nonexistent/figure.json: cannot be read");
}

// Raise is the one animation in the rig without a duration field. The latest key on its bones is
// at 1, so that becomes its length.
TEST(SkeletonLoader, DurationDefaultsToTheLastKey) {
  auto data = testrig::Load();
  ASSERT_TRUE(data);
  EXPECT_FLOAT_EQ(data->FindAnimation("Raise")->duration(), 1.0f);
}

// The same set and error string serve all three loads, and the messages are compared whole, so a
// failed load has to replace the earlier text rather than add to it.
TEST(PaletteFile, MissingOrBadColoursAreNamed) {
  PaletteSet set;
  std::string error;
  EXPECT_FALSE(set.LoadText(R"({"palettes": {"player": {"team": "#112233"}}})", "palettes.json", error));
  EXPECT_EQ(error, "palettes.json: palettes.player.teamDark: missing");
  // This palette also lacks teamDark, yet the misspelt name is what gets reported, which points
  // the reader at the real mistake.
  EXPECT_FALSE(set.LoadText(R"({"palettes": {"player": {"tem": "#112233"}}})", "palettes.json", error));
  EXPECT_EQ(error, "palettes.json: palettes.player.tem: unknown palette name");
  EXPECT_FALSE(set.LoadText(R"({"palettes": {"enemy": {"team": "red"}}})", "palettes.json", error));
  EXPECT_EQ(error, "palettes.json: palettes.enemy.team: must be \"#RRGGBB\" or \"#RRGGBBAA\"");
}

}  // namespace
}  // namespace engine
