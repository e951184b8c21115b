// The JSON habits of the stored records: truncated integers, floats without noise, fixed field
// order, enumerations by name, and defaults (with a clear line) for bad text.
#include "engine/store/JsonConventions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::json {
namespace {

// Feeds small JSON texts to the read helpers and compares the answers with a default chosen to
// stand out, then dumps what the write helpers produce and compares the exact text. Helpers that
// report bad input are checked through the log, which is cleared first so that the lines found
// belong to the call under test. Most write checks also read the result back, since a stored
// record has to survive the round trip.
TEST(JsonConventions, IntegerFieldsAreReadAsFloatingPointAndTruncatedTowardZero) {
  struct Case { const char* json; int expected; };
  // Numbers lose their fraction toward zero (-2.7 gives -2, not -3) and are clamped to the range
  // of int, so 1e12 gives the largest int instead of overflowing. Text, booleans, null, a missing
  // key and a root that is not an object give the default, 42.
  const Case cases[] = {
      {R"({"v":3})", 3},       {R"({"v":3.9})", 3},       {R"({"v":-2.7})", -2},
      {R"({"v":-0.5})", 0},    {R"({"v":1e2})", 100},     {R"({"v":12.0})", 12},
      {R"({"v":1e12})", std::numeric_limits<int>::max()}, {R"({"v":-1e12})", std::numeric_limits<int>::min()},
      {R"({"v":"3"})", 42},    {R"({"v":true})", 42},     {R"({"v":null})", 42},
      {R"({"w":3})", 42},      {R"([3])", 42},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadInt(Json::parse(c.json), "v", 42), c.expected) << c.json;
}

TEST(JsonConventions, OtherFieldsAnswerTheDefaultWhenMissingOrOfAnotherType) {
  Json obj = Json::parse(R"({"f":2.5,"i":4,"b":true,"s":"text","n":null})");
  EXPECT_EQ(ReadFloat(obj, "f", 0), 2.5f);
  // A whole number is accepted where a float is wanted; the conversion does not go the other way
  // for text or booleans.
  EXPECT_EQ(ReadFloat(obj, "i", 0), 4.0f);
  EXPECT_EQ(ReadFloat(obj, "s", 9), 9.0f);
  EXPECT_EQ(ReadBool(obj, "b", false), true);
  EXPECT_EQ(ReadBool(obj, "i", false), false) << "a number is not a boolean";
  EXPECT_EQ(ReadString(obj, "s", ""), "text");
  EXPECT_EQ(ReadString(obj, "i", "d"), "d");
  EXPECT_EQ(ReadString(obj, "n", "d"), "d");
  EXPECT_EQ(ReadString(obj, "missing", "d"), "d");
}

TEST(JsonConventions, FloatsAreWrittenAsTheirShortestDecimal) {
  struct Case { float value; const char* written; };
  // Whole values keep their ".0", so they stay floating point when parsed again. 16777217 needs
  // more than the 24 significant bits of a float, so the literal is already 16777216 before it is
  // written.
  const Case cases[] = {{0.1f, "0.1"}, {12.5f, "12.5"}, {0.0f, "0.0"}, {3.0f, "3.0"},
                        {-0.3f, "-0.3"}, {1.1f, "1.1"}, {16777217.0f, "16777216.0"}, {1e-7f, "1e-07"},
                        {3.4028235e38f, "3.4028235e+38"}};
  for (const auto& c : cases) {
    Json obj;
    obj["healthLoss"] = FloatForJson(c.value);
    EXPECT_EQ(obj["healthLoss"].dump(), c.written) << c.value;
    // And it reads back as the very same float.
    EXPECT_EQ(ReadFloat(Json::parse(obj.dump()), "healthLoss", -1), c.value);
  }
  // Without the helper the noise is there: this is the fault the helper exists for.
  EXPECT_NE(Json(static_cast<double>(0.1f)).dump(), "0.1");
}

TEST(JsonConventions, FieldsKeepTheOrderTheyWereWrittenIn) {
  Json slot;
  // These names are not in alphabetical order, so an object type that sorts its keys would fail
  // the comparison below.
  slot["level"] = 3;
  slot["difficulty"] = 1;
  slot["upgradePoints"] = 0;
  slot["time"] = FloatForJson(75.5f);
  slot["upgrades"]["statue_health"] = 1;
  slot["upgrades"]["miner_bag"] = 2;
  const std::string text = R"({"level":3,"difficulty":1,"upgradePoints":0,"time":75.5,)"
                           R"("upgrades":{"statue_health":1,"miner_bag":2}})";
  EXPECT_EQ(slot.dump(), text);
  EXPECT_EQ(ParseObject(text, "campaign0")->dump(), text) << "a read and rewrite keeps the order";
}

TEST(JsonConventions, MalformedOrNonObjectTextGivesNoObjectAndOneClearLine) {
  struct Case { const char* text; const char* reasonFragment; };
  // Two kinds of bad text: some cannot be parsed, and some is valid JSON whose root is not an
  // object. The second kind names the type that was found.
  const Case cases[] = {{"", "parse error"}, {"{\"level\":", "parse error"}, {"not json", "parse error"},
                        {"[1,2]", "array, not an object"}, {"42", "number, not an object"},
                        {"\"text\"", "string, not an object"}, {"{\"a\":1} trailing", "parse error"}};
  for (const auto& c : cases) {
    Log::Clear();
    EXPECT_FALSE(ParseObject(c.text, "campaign1")) << c.text;
    ASSERT_EQ(Log::Lines().size(), 1u) << c.text;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(Log::Lines()[0].rfind("campaign1: malformed JSON, using defaults: ", 0), 0u) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find(c.reasonFragment), std::string::npos) << Log::Lines()[0];
  }
  EXPECT_TRUE(ParseObject("{}", "campaign1"));
}

enum class Item { NONE, BLADEKIN_RAGE, ARCHER_FIRE };
// NONE has no entry, so its name is the empty text.
const EnumNames<Item> ITEM_NAMES{"ShopData.Item", {{Item::BLADEKIN_RAGE, "BLADEKIN_RAGE"},
                                                   {Item::ARCHER_FIRE, "ARCHER_FIRE"}}};

TEST(JsonConventions, EnumerationsAreStoredByNameAndUnknownNamesFallBack) {
  Json obj = Json::parse(R"({"a":"ARCHER_FIRE","b":"ARCHER_ICE","c":3})");
  Log::Clear();
  EXPECT_EQ(ReadEnum(obj, "a", ITEM_NAMES, Item::NONE), Item::ARCHER_FIRE);
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_EQ(ReadEnum(obj, "b", ITEM_NAMES, Item::NONE), Item::NONE);
  // The log line names both the enumeration and the rejected text, so a bad record can be traced.
  EXPECT_TRUE(Log::Contains("ShopData.Item: unknown name \"ARCHER_ICE\""));
  EXPECT_EQ(ReadEnum(obj, "c", ITEM_NAMES, Item::NONE), Item::NONE);
  EXPECT_EQ(ReadEnum(obj, "missing", ITEM_NAMES, Item::BLADEKIN_RAGE), Item::BLADEKIN_RAGE);
  EXPECT_EQ(ITEM_NAMES.Name(Item::BLADEKIN_RAGE), "BLADEKIN_RAGE");
  EXPECT_EQ(ITEM_NAMES.Name(Item::NONE), "");
  EXPECT_EQ(EnumFromName("BLADEKIN_RAGE", ITEM_NAMES), Item::BLADEKIN_RAGE);
  EXPECT_EQ(EnumFromName("bladekin_rage", ITEM_NAMES), std::nullopt) << "names are exact";
}

TEST(JsonConventions, SixtyFourBitIntegersTravelAsDecimalText) {
  const int64_t time = 1766476800123;
  Json obj;
  obj["lastTournamentFinishTime"] = DecimalInt64(time);
  EXPECT_EQ(obj.dump(), R"({"lastTournamentFinishTime":"1766476800123"})");
  EXPECT_EQ(ReadDecimalInt64(obj, "lastTournamentFinishTime", 0), time);
  // The largest 64-bit value shows why text is used: a double holds whole numbers exactly only up
  // to 2^53, so a reader that went through one would change the last digits.
  EXPECT_EQ(ReadDecimalInt64(Json::parse(R"({"t":"9223372036854775807"})"), "t", 0),
            std::numeric_limits<int64_t>::max());
  // The whole text must be a decimal integer: trailing letters, an exponent or no digits at all
  // give the default instead of a partly read number.
  for (const char* bad : {R"({"t":"12x"})", R"({"t":""})", R"({"t":"1e5"})", R"({"t":false})"})
    EXPECT_EQ(ReadDecimalInt64(Json::parse(bad), "t", -1), -1) << bad;
}

}  // namespace
}  // namespace engine::json
