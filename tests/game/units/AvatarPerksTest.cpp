// The tournament avatar as the player stored it reaching the soldiers' rules: the battle asks
// the tournament store (no test hook in between), only in tournament battles and only for the
// player's own soldiers.
#include "engine/store/Store.h"
#include "game/progress/TournamentData.h"
#include "game/units/Giant.h"
#include "game/units/Hexmar.h"
#include "tests/game/units/SoldierTestWorld.h"

namespace veloria::testing {
namespace {

// Puts an avatar into the engine store the way the game keeps it, then checks what the default
// battle hooks answer and how soldiers behave under that answer. StoreAvatar sets three things
// together: no hook override, the JSON under TournamentData::KEY and the save slot that decides
// whether this is a tournament battle. It has to run before Spawn where the perk changes starting
// health. Teardown clears TournamentData's static state so a stored avatar can't leak into the
// next test.
class AvatarPerksTest : public SpecialWorld {
 protected:
  void TearDown() override {
    TournamentData::ResetStaticState();
    SpecialWorld::TearDown();
  }
  void StoreAvatar(const std::string& name, bool tournament = true) {
    BattleHooks::Set(nullptr);  // the battle's own answer
    engine::Store::Instance().SetString(TournamentData::KEY, R"({"avatar":")" + name + R"("})");
    CampaignData::SetSaveSlot(tournament ? CampaignData::TOURNAMENT_SAVE_SLOT : 0);
  }
};

// The type starts as STATUE, which no case expects, so an answer that says yes without writing the
// type fails. The archer avatar goes by "Fletchan"; the plain type name "Archer" is refused.
TEST_F(AvatarPerksTest, TheStoredAvatarNamesTheSoldierTypeThatGetsThePerk) {
  const struct {
    const char* name;
    bool any;
    Unit::Type type;
  } cases[] = {{"Miner", true, Unit::MINER},   {"Bladekin", true, Unit::BLADEKIN}, {"Fletchan", true, Unit::ARCHER},
               {"Hoplan", true, Unit::HOPLAN}, {"Hexmar", true, Unit::HEXMAR},     {"Giant", true, Unit::GIANT},
               {"Archer", false, Unit::MINER}};
  for (const auto& c : cases) {
    StoreAvatar(c.name);
    Unit::Type type = Unit::STATUE;
    EXPECT_EQ(BattleHooks::Get().GetAvatarType(type), c.any) << c.name;
    if (c.any) {
      EXPECT_EQ(type, c.type) << c.name;
    }
  }
}

// Three blows of 10 cost the player's giant 20, because one is blocked, and the enemy's the full
// 30.
TEST_F(AvatarPerksTest, TheGiantAvatarBlocksEveryThirdBlowOnThePlayersGiantsOnlyInTheTournament) {
  StoreAvatar("Giant");
  Giant* mine = Spawn<Giant>(friendly, Unit::GIANT, 0);
  Giant* theirs = Spawn<Giant>(enemy, Unit::GIANT, 10);
  for (int i = 0; i < 3; ++i) {
    mine->Damage(10, -1, nullptr, false, false);
    theirs->Damage(10, 1, nullptr, false, false);
  }
  EXPECT_FLOAT_EQ(mine->health, 1000 - 20);
  EXPECT_FLOAT_EQ(theirs->health, 1000 - 30);
  StoreAvatar("Giant", false);  // a campaign battle: no perk
  Giant* campaign = Spawn<Giant>(friendly, Unit::GIANT, 2);
  for (int i = 0; i < 3; ++i) campaign->Damage(10, -1, nullptr, false, false);
  EXPECT_FLOAT_EQ(campaign->health, 1000 - 30);
}

TEST_F(AvatarPerksTest, TheHexmarAvatarDoublesThePlayersWizardsHealth) {
  StoreAvatar("Hexmar");
  Hexmar* mine = Spawn<Hexmar>(friendly, Unit::HEXMAR, 0);
  Hexmar* theirs = Spawn<Hexmar>(enemy, Unit::HEXMAR, 10);
  EXPECT_FLOAT_EQ(mine->maxHealth, 2 * theirs->maxHealth);
  EXPECT_FLOAT_EQ(mine->health, mine->maxHealth);
  // Only the stored name changes here, still in the tournament slot, so a wizard spawned
  // afterwards has the same maximum as the enemy's.
  StoreAvatar("Giant");
  Hexmar* plain = Spawn<Hexmar>(friendly, Unit::HEXMAR, 2);
  EXPECT_FLOAT_EQ(plain->maxHealth, theirs->maxHealth);
}

}  // namespace
}  // namespace veloria::testing
