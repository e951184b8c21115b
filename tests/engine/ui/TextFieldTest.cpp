// The text entry field through whole frames: focus by a tap or the keyboard, typed UTF-8 text,
// the length cap, Backspace over a multi-byte character, Enter, and a tap elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using uitest::UiWorld;

namespace {

Vec2 Centre(const SceneObject& o) {
  UiRect r;
  UiLayout::ScreenRect(o, r);
  return r.centre();
}

struct FieldWorld {
  UiWorld ui{1280, 720};
  TextField* field = nullptr;
  Text* shown = nullptr;
  int submits = 0;

  explicit FieldWorld(size_t maxLength = 8) {
    auto& o = ui.Box("Email", {0.5f, 0.5f}, {0, 0}, {400, 80});
    field = &o.AddComponent<TextField>();
    field->maxLength = maxLength;
    shown = &ui.world.CreateObject("Text", &o).AddComponent<Text>();
    field->text = shown;
    field->onSubmit.AddListener([this] { ++submits; });
    ui.Frame();
  }
  void Type(const std::string& text) {
    Input::BeginFrame(1 / 60.0f);
    Input::InjectText(text);
    ui.world.Frame(1 / 60.0);
  }
  void Key(const char* name) {
    Input::BeginFrame(1 / 60.0f);
    Input::InjectKey(name, true);
    ui.world.Frame(1 / 60.0);
    Input::BeginFrame(1 / 60.0f);
    Input::InjectKey(name, false);
    ui.world.Frame(1 / 60.0);
  }
};

}  // namespace

TEST(TextFieldTest, TakesTypedTextOnlyWhileEditingAndStopsAtATapElsewhere) {
  FieldWorld f;
  f.Type("lost");
  EXPECT_EQ(f.field->value(), "");

  f.ui.Tap(Centre(f.field->object()));
  ASSERT_TRUE(f.field->editing());
  f.Type("ab");
  f.Type("c");
  EXPECT_EQ(f.field->value(), "abc");
  // The caret shows at the end while editing.
  EXPECT_EQ(f.shown->rawText(), "abc|");

  f.ui.Tap({20, 20});
  EXPECT_FALSE(f.field->editing());
  f.Type("d");
  EXPECT_EQ(f.field->value(), "abc");
  EXPECT_EQ(f.shown->rawText(), "abc");
}

TEST(TextFieldTest, CountsCharactersNotBytesDropsControlsAndBackspacesWholeCharacters) {
  struct Case {
    const char* typed;
    int backspaces;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdefghij", 0, "abcdefgh"},          // the cap of 8
      {"玩家名字很长的地址呀", 0, "玩家名字很长的地"},  // 8 characters, 24 bytes
      {"a\tb\nc\x7f", 0, "abc"},              // control characters never enter
      {"ab玩", 1, "ab"},                      // one Backspace takes the whole 3-byte character
      {"ab", 3, ""},                          // more Backspaces than characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FieldWorld f;
    f.ui.Tap(Centre(f.field->object()));
    f.Type(c.typed);
    for (int i = 0; i < c.backspaces; ++i) f.Key("Backspace");
    EXPECT_EQ(f.field->value(), c.expected);
    EXPECT_EQ(TextField::Length(f.field->value()), TextField::Length(c.expected));
  }
}

TEST(TextFieldTest, EnterSubmitsAndTheKeyboardFocusEditsWithoutAPointer) {
  FieldWorld f;
  f.Key("Tab");  // the keyboard navigation focuses the only control
  ASSERT_TRUE(f.field->focused());
  f.Type("hi");
  EXPECT_EQ(f.field->value(), "hi");
  f.Key("Return");
  EXPECT_EQ(f.submits, 1);
  // The focus moved elsewhere ends the editing it began.
  UiSystem::Of(f.ui.world).navigation().ClearFocus();
  f.ui.Frame();
  EXPECT_FALSE(f.field->editing());

  // The cap holds for values set from code too, cut on a character boundary.
  f.field->SetValue("一二三四五六七八九");
  EXPECT_EQ(f.field->value(), "一二三四五六七八");
}
