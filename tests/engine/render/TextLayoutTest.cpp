// Text layout: wrapping at spaces and between Chinese glyphs, explicit line breaks,
// measuring and alignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextSystem.h"

namespace engine {
namespace {

// Opens a headless render device and lays out text with its renderer, so wrapping, measuring and
// alignment are checked without a window. SetUp opens the device first because the text system is
// initialised with the device's renderer. Lines leaves the raw line records in a shared member and
// returns the same lines as strings, so a test can compare words and widths by index until its
// next call.
class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderDeviceDef def;
    def.headless = true;
    def.width = 640;
    def.height = 360;
    std::string error;
    ASSERT_TRUE(device.Open(def, &error)) << error;
    ASSERT_TRUE(text.Init(device.renderer(), &error)) << error;
  }
  std::vector<std::string> Lines(std::string_view s, int size, float wrap) {
    text.BreakLines(s, size, wrap, lines);
    std::vector<std::string> out;
    for (const auto& l : lines) out.emplace_back(s.substr(l.begin, l.end - l.begin));
    return out;
  }
  RenderDevice device;
  TextSystem text;
  std::vector<TextLine> lines;
};

TEST_F(TextLayout, EnglishWrapsAtSpacesWithinTheWidth) {
  const std::string s = "The enemy statue has fallen and the day is ours";
  // One more than the three words measure, so they fit on the first line and the fourth word does
  // not.
  const float wrap = text.Measure("The enemy statue", 20).x + 1;
  const auto got = Lines(s, 20, wrap);
  ASSERT_GT(got.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_LE(lines[i].width, wrap) << got[i];
    EXPECT_NE(got[i].front(), ' ');
    EXPECT_NE(got[i].back(), ' ');
    joined += (i ? " " : "") + got[i];
  }
  EXPECT_EQ(got[0], "The enemy statue");
  EXPECT_EQ(joined, s);
}

TEST_F(TextLayout, ChineseWrapsBetweenGlyphsAndExplicitBreaksAreKept) {
  const std::string s = "敌人的雕像倒下了今天是我们的胜利";
  const float glyph = text.Advance(U'敌', 24);
  // Room for five and a half glyphs: the 16 glyphs break as 5 + 5 + 5 + 1, which makes four lines.
  const auto got = Lines(s, 24, glyph * 5.5f);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], "敌人的雕像");
  for (const auto& l : lines) EXPECT_LE(l.width, glyph * 5.5f);
  // This call replaces the records checked just above. A wrap of 0 sets no width limit, and the
  // doubled break yields an empty line.
  EXPECT_EQ(Lines("Gold\n金币\n\nEnd", 24, 0), (std::vector<std::string>{"Gold", "金币", "", "End"}));
  const Vec2 size = text.Measure("A\nB", 24);
  EXPECT_EQ(size.y, 2.0f * text.LineHeight(24));
}

TEST_F(TextLayout, AlignmentPlacesTheLineAroundTheAnchor) {
  TextStyle style;
  const float width = text.Measure("Barracks", 30).x;
  for (TextAlign align : {TextAlign::LEFT, TextAlign::CENTRE, TextAlign::RIGHT}) {
    style.align = align;
    std::vector<GlyphQuad> quads;
    text.Layout("Barracks", {300, 100}, 30, 0, style, {1, 1, 1, 1}, quads);
    ASSERT_EQ(quads.size(), 8u);
    const float left = quads.front().dst.x;
    const float expected = align == TextAlign::LEFT ? 300 : align == TextAlign::CENTRE ? 300 - width / 2 : 300 - width;
    EXPECT_NEAR(left, expected, 3) << int(align);
  }
}

TEST_F(TextLayout, MalformedUtf8DoesNotCrashOrLoop) {
  // E6 88 lacks its third byte, FF is never valid in UTF-8, and F0 starts a sequence the text ends
  // in. The literal is split before "end" because its e would otherwise be read as a hex digit.
  const std::string bad = "ok\xE6\x88" "\xFF" "end\xF0";
  std::vector<GlyphQuad> quads;
  text.Layout(bad, {0, 0}, 20, 50, TextStyle{}, {1, 1, 1, 1}, quads);
  EXPECT_GE(quads.size(), 5u);
}

}  // namespace
}  // namespace engine
