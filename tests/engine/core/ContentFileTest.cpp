// Content files: each mistake in the data is an error that names the file and the field.
#include "engine/core/ContentFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

// Reads a small unit record the way a loader would, and finishes every object it reads.
void ReadUnit(const ContentFile& file) {
  // A ContentReader remembers which fields were asked for, and each mistake surfaces as a
  // ContentError from the call that meets it. The order of the reads therefore decides which error
  // is reported when a record has several.
  ContentReader unit = file.Reader();
  unit.RequireString("name");
  unit.RequireInt("health");
  unit.Float("drag", 1.0f);
  unit.Bool("flying", false);
  // A record without "weapons" gives an empty loop, so the field is optional, but a value of
  // another type is an error.
  for (ContentReader weapon : unit.Array("weapons")) {
    weapon.RequireString("kind");
    weapon.Int("damage", 0);
    // Each nested object is finished on its own; this is what turns a stray "dmg" in the second
    // weapon into "unknown field /weapons/1/dmg".
    weapon.Finish();
  }
  if (auto voice = unit.OptionalObject("voice")) {
    voice->RequireString("clip");
    voice->Finish();
  }
  // Must come after every read, because a field not yet asked for counts as unknown.
  unit.Finish();
}

// Gives the error text, or an empty string when the record reads without error, so a case that
// expects "" is one that must be accepted.
std::string ErrorOf(std::string_view text) {
  try {
    ReadUnit(ContentFile::Parse(text, "content/units/miner.json"));
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

// Fields are named by JSON Pointer paths: array places count from 0, and inside a name "/" is
// written ~1 and "~" is written ~0, so "cl/ip~" becomes cl~1ip~0. An integer field accepts 100.0,
// which has no fraction, but refuses 99.5.
TEST(ContentFile, EveryMistakeNamesTheFileAndTheField) {
  struct Case { const char* text; const char* error; };
  const Case cases[] = {
      {R"({"name":"Miner","health":100})", ""},
      {R"({"name":"Miner","health":100.0,"weapons":[{"kind":"pick"}],"voice":{"clip":"a"}})", ""},
      {R"({"name":"Miner","health":100,"health2":5})", "content/units/miner.json: unknown field /health2"},
      {R"({"name":"Miner"})", "content/units/miner.json: missing field /health"},
      {R"({"name":"Miner","health":"lots"})", "content/units/miner.json: /health must be an integer, found a text"},
      {R"({"name":"Miner","health":99.5})", "content/units/miner.json: /health must be an integer, found 99.5"},
      {R"({"name":"Miner","health":1,"drag":true})",
       "content/units/miner.json: /drag must be a number, found a boolean"},
      {R"({"name":"Miner","health":1,"flying":1})",
       "content/units/miner.json: /flying must be true or false, found an integer"},
      {R"({"name":"Miner","health":1,"weapons":{}})",
       "content/units/miner.json: /weapons must be an array, found an object"},
      {R"({"name":"Miner","health":1,"weapons":[{"kind":"pick"},{"kind":"axe","dmg":3}]})",
       "content/units/miner.json: unknown field /weapons/1/dmg"},
      {R"({"name":"Miner","health":1,"weapons":[{"kind":"pick"},{}]})",
       "content/units/miner.json: missing field /weapons/1/kind"},
      {R"({"name":"Miner","health":1,"weapons":[3]})",
       "content/units/miner.json: /weapons/0 must be an object, found an integer"},
      {R"({"name":"Miner","health":1,"voice":{"clip":"a","cl/ip~":1}})",
       "content/units/miner.json: unknown field /voice/cl~1ip~0"},
      {R"([1,2])", "content/units/miner.json: the top level must be an object, found an array"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

// The same name may appear in separate objects, as /a/x and /b/x do; it is an error only within
// one object, at whatever depth.
TEST(ContentFile, AFieldGivenTwiceIsAnErrorNotASilentOverride) {
  struct Case { const char* text; const char* error; };
  const Case cases[] = {
      {R"({"health":1,"health":2})", "content/units/miner.json: duplicate field /health"},
      {R"({"a":{"b":1,"c":{"d":1,"d":2}}})", "content/units/miner.json: duplicate field /a/c/d"},
      {R"({"list":[{"x":1},[5,{"y":1}],{"x":1,"x":2}]})", "content/units/miner.json: duplicate field /list/2/x"},
      {R"({"a":{"x":1},"b":{"x":1}})", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    try {
      // No reader is made here: duplicates are caught while parsing, before a loader asks for any
      // field.
      ContentFile::Parse(c.text, "content/units/miner.json");
    } catch (const ContentError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ContentFile, MalformedOrMissingFileIsAnErrorNamingIt) {
  // The root is shared by the whole process, so this test points it at a scratch folder and puts
  // it back at the end. Files below it are still reported as "content/...", whatever the real
  // folder is called.
  SetContentRoot(std::filesystem::temp_directory_path() / "veloria-content-test");
  const auto root = ContentRoot();
  std::filesystem::create_directories(root / "units");
  std::ofstream(root / "units" / "miner.json") << "{\"name\": \"Miner\",\n \"health\": }";
  try {
    ContentFile::Load(root / "units" / "miner.json");
    // Reached only if Load did not throw; without it a missing error would pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    std::string message = e.what();
    // rfind with position 0 can match only at the start, so this is a prefix test. The parser's
    // own words after the prefix are left open, apart from the line number.
    EXPECT_EQ(message.rfind("content/units/miner.json: malformed JSON: ", 0), 0u) << message;
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
  }
  try {
    ContentFile::Load(root / "units" / "archer.json");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "content/units/archer.json: cannot be read");
  }
  std::ofstream(root / "units" / "b.json") << "{}";
  std::ofstream(root / "units" / "a.json") << "{}";
  std::ofstream(root / "units" / "notes.txt") << "x";
  // b.json is written before a.json, yet the list comes back sorted by name, and notes.txt is left
  // out. The size is asserted first because the lines below index into the list.
  auto files = ContentFile::ListJsonFiles(root / "units");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].filename(), "a.json");
  EXPECT_EQ(files[2].filename(), "miner.json");
  // A path outside the content root is shown unchanged.
  EXPECT_EQ(ContentDisplayName("/elsewhere/x.json"), "/elsewhere/x.json");
  std::filesystem::remove_all(root);
  SetContentRoot(std::nullopt);
}

// Numbers beyond what the game can hold are refused like any other mistake, never an abort.
TEST(ContentFile, NumbersTooLargeToHoldNameTheFileLineAndField) {
  // The largest double is about 1.8e308, so 1e400 cannot be held in either sign. The second case
  // checks that both the line and the array place are tracked.
  struct Case { const char* text; const char* words; };
  const Case cases[] = {
      {"{\"cost\": 1e400}", "line 1, field /cost"},
      {"{\"name\": \"x\",\n \"units\": [{\"health\": 5}, {\"health\": -1e400}]}", "line 2, field /units/1/health"},
  };
  for (const Case& c : cases) {
    try {
      ContentFile::Parse(c.text, "content/units/big.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("content/units/big.json: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.words), std::string::npos) << message;
    }
  }
  // A number JSON holds but a float field cannot.
  ContentFile file = ContentFile::Parse("{\"damage\": 1e300}", "content/units/big.json");
  // Parsing succeeds because 1e300 fits a double. The largest float is about 3.4e38, so the error
  // comes when the field is read as a float.
  ContentReader reader = file.Reader();
  try {
    reader.Float("damage", 1);
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("/damage"), std::string::npos) << e.what();
  }
}

// Clearing the root selects the built-in folder, so this test does not depend on what an earlier
// one set.
TEST(ContentFile, RootDefaultsToTheSourceTreeContentFolder) {
  SetContentRoot(std::nullopt);
  EXPECT_EQ(ContentRoot(), std::filesystem::path(VELORIA_CONTENT_DIR));
  EXPECT_EQ(ContentDisplayName(ContentRoot() / "localization" / "terms.json"), "content/localization/terms.json");
}

// Text is matched exactly against the names in the table, so "MELEE" is refused beside "MEELEE",
// and the error lists the names in table order.
TEST(ContentFile, NamedChoicesAcceptOnlyTheirNames) {
  enum class Group { MEELEE, ARCHERS };
  const std::vector<std::pair<Group, std::string>> groups = {{Group::MEELEE, "MEELEE"}, {Group::ARCHERS, "ARCHERS"}};
  auto file = ContentFile::Parse(R"({"group":"ARCHERS","other":"MELEE"})", "content/units/archer.json");
  ContentReader unit = file.Reader();
  EXPECT_EQ(unit.RequireChoice("group", groups), Group::ARCHERS);
  // The fallback is for an absent field; a field that is present with an unlisted name is an
  // error, as the next read of "other" shows.
  EXPECT_EQ(unit.Choice("missing", groups, Group::MEELEE), Group::MEELEE);
  try {
    unit.RequireChoice("other", groups);
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "content/units/archer.json: /other is \"MELEE\", which is none of: MEELEE, ARCHERS");
  }
}

// "Normal" before "Hard" is not alphabetical, so the expected keys prove that file order is kept.
TEST(ContentFile, MapsAreReadByKeyInFileOrder) {
  auto file = ContentFile::Parse(R"({"Normal":{"en":"Normal"},"Hard":{"en":"Hard"}})", "terms.json");
  ContentReader terms = file.Reader();
  EXPECT_EQ(terms.Keys(), (std::vector<std::string>{"Normal", "Hard"}));
  for (const auto& key : terms.Keys()) {
    ContentReader term = terms.Member(key);
    EXPECT_EQ(term.RequireString("en"), key);
    term.Finish();
  }
  // Passes because every key was taken through Member, so no field is left unknown.
  terms.Finish();
}

}  // namespace
}  // namespace engine
