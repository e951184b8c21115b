// The opponents' files: every shipped opponent loads with its lines paired in both languages,
// the ladder finds the tiers the draw needs, and a broken file is refused with file and field.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/ContentFile.h"
#include "game/ai/personality/Personality.h"

using namespace veloria;

namespace {

// Reads a text as if it were the shipped file of that stem. The path goes into error messages, and
// the stem is checked against the type named inside.
Personality Parse(const std::string& text, const std::string& stem = "GRANDMA") {
  engine::ContentFile file = engine::ContentFile::Parse(text, "content/personalities/" + stem + ".json");
  engine::ContentReader reader = file.Reader();
  return Personalities::Read(reader, stem);
}

// Left without its closing brace on purpose, so that With can add more fields. It is not valid
// JSON by itself.
const char* MINIMAL = R"({"type": "GRANDMA", "tier": "BOTTOM", "name": "N", "nameCh": "N", "description": "D",
  "descriptionCh": "D", "statue": {}, "portrait": {})";

// Adds the comma and the closing brace, so `extra` must hold at least one field; an empty one
// would leave a comma with nothing after it.
std::string With(const std::string& extra) { return std::string(MINIMAL) + ", " + extra + "}"; }

}  // namespace

TEST(PersonalityContent, TheShippedOpponentsFillADrawWithDistinctFacesAndPairedLines) {
  const auto all = Personalities::LoadFolder(std::string(VELORIA_CONTENT_DIR) + "/personalities");
  int fillers = 0;
  std::set<std::string> names, lines;
  for (const Personality& p : all) {
    SCOPED_TRACE(p.typeName);
    // insert gives false in `second` when the value is already there, which is how a repeated name
    // or line shows up.
    EXPECT_TRUE(names.insert(p.name).second) << "two opponents are called " << p.name;
    // Each speaks for itself: no line is shared with another opponent.
    for (const auto* list : {&p.startOfBattle, &p.aiLost, &p.aiWon})
      for (const std::string& line : *list) EXPECT_TRUE(lines.insert(line).second) << line;
    EXPECT_FALSE(p.nameCh.empty());
    EXPECT_EQ(p.statue, "Statues/" + p.typeName);
    // Both languages need equally many greetings, since the lists are paired by position.
    EXPECT_EQ(p.startOfBattle.size(), p.startOfBattleCh.size());
    EXPECT_FALSE(p.aiLost.empty());
    EXPECT_FALSE(p.aiWon.empty());
    EXPECT_FALSE(p.specialAbilities.empty());
    if (p.IsFiller()) ++fillers;
  }
  EXPECT_GE(fillers, 7);
  // The draw takes the player's four opponents from these tiers (two of each are needed so the
  // other half of the bracket has named entrants too).
  EXPECT_GE(Personalities::OfTier(Personality::Tier::TOP).size(), 2u);
  EXPECT_GE(Personalities::OfTier(Personality::Tier::MID).size(), 4u);
  EXPECT_GE(Personalities::OfTier(Personality::Tier::BOTTOM).size(), 2u);
  for (const Personality* p : Personalities::OfTier(Personality::Tier::TOP)) EXPECT_FALSE(p->IsFiller());
}

TEST(PersonalityContent, TypeNamesRoundTripAndUnknownNamesAreNone) {
  for (int i = 0; i < Personality::TYPE_COUNT; ++i) {
    const auto t = static_cast<Personality::Type>(i);
    EXPECT_EQ(Personality::TypeFromName(Personality::TypeName(t)), t);
  }
  // Names are matched by exact case, and an unknown one gives an empty optional, not an exception.
  EXPECT_EQ(Personality::TypeFromName("grandma"), std::nullopt);
  EXPECT_EQ(Personality::TypeFromName("FILLER19"), std::nullopt);
}

TEST(PersonalityContent, AMinimalFileTakesTheDefaultsOfTheRhythm) {
  const Personality p = Parse(With(R"("specialAbilities": [{"spell": "BLADEKIN_RAGE", "timeToWaitBetweenCasts": 30}])"));
  EXPECT_EQ(p.GetType(), Personality::Type::GRANDMA);
  EXPECT_EQ(p.typeName, "GRANDMA");
  EXPECT_EQ(p.userControlSkill, Personality::UserControlSkill::USES_IT_BUT_NOT_WELL);
  // The starting value before any battle; Init later replaces it with the battle clock plus 5.
  EXPECT_FLOAT_EQ(p.timeOfNextUserControlAction, 5);
  EXPECT_TRUE(p.wasInPassiveMode);
  ASSERT_EQ(p.specialAbilities.size(), 1u);
  EXPECT_EQ(p.specialAbilities[0].spell, ShopData::Item::BLADEKIN_RAGE);
}

TEST(PersonalityContent, BrokenFilesNameTheFieldAtFault) {
  struct Case {
    std::string text, stem, field;
  };
  // Several texts lack most required fields and still must be refused for the field named here. So
  // type and tier have to be checked before the reader asks for the name and what follows. Items
  // in a list are named by their index from 0, as in /startingUnits/0.
  const Case cases[] = {
      {With(R"("naem": "typo")"), "GRANDMA", "/naem"},
      {R"({"type": "GRANDMA", "tier": "LOW"})", "GRANDMA", "/tier"},
      {R"({"type": "NOBODY"})", "NOBODY", "/type"},
      {R"({"type": "PLAYER"})", "PLAYER", "/type"},
      {R"({"type": "GRANDMA"})", "BIKER", "/type"},
      {With(R"("aiWon": ["Ha"], "aiWonCh": [])"), "GRANDMA", "/aiWonCh"},
      {With(R"("specialAbilities": [{"spell": "FIREBALL"}])"), "GRANDMA", "/specialAbilities/0/spell"},
      {With(R"("specialAbilities": [{"spell": "BLADEKIN_RAGE", "timeToWaitBetweenCasts": 0}])"), "GRANDMA",
       "/specialAbilities/0/timeToWaitBetweenCasts"},
      {std::string(R"({"type": "GRANDMA", "tier": "BOTTOM", "name": "N", "nameCh": "N", "description": "D",
  "descriptionCh": "D", "statue": {"main": "purple"}, "portrait": {}})"), "GRANDMA", "/statue/main"},
      {std::string(R"({"type": "GRANDMA", "tier": "BOTTOM", "name": "N", "nameCh": "N", "description": "D",
  "descriptionCh": "D", "statue": {}, "portrait": {"hair": "AFRO"}})"), "GRANDMA", "/portrait/hair"},
      {With(R"("startingUnits": ["DRAGON"])"), "GRANDMA", "/startingUnits/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse(c.text, c.stem);
      // Reached only if Parse did not throw. It records a failure without ending the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      const std::string what = e.what();
      // A message must carry the file's path as well as the field, since either alone would not
      // lead an editor to the mistake.
      EXPECT_NE(what.find("content/personalities/" + c.stem + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
}
