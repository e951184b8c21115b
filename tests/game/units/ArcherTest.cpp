// The bow soldier: the hand-posed draw, the release that shoots once at the strike, the cancel,
// its damage with upgrades and the tournament avatar, its campaign look, and the castle
// archers manned by the garrison and shooting burning arrows from the wall.
#include "game/controls/UnitCommands.h"
#include "tests/game/units/ArcherTestWorld.h"

namespace veloria::testing {
namespace {

// Drives archers directly through Attack, DrawBow and ReleaseAttack and reads the result from
// three places: the archer's own flags, the time and speed of the bow animation, and the number of
// active arrows. The shot is spread over time, so Frames has to run between the release and any
// check for an arrow. The castle archer tests add a garrison and a driver that steps the group,
// then watch which archers are activated and what they shoot. Damage and look depend on upgrades
// stored in the campaign data, which the tests set before spawning the archer.
constexpr float LANE = -3.5f;

class ArcherTest : public ArcherWorld {};

TEST_F(ArcherTest, DrawIsPosedByHandReleasePlaysFromTheReleasePoseAndShootsOnceAtTheStrike) {
  Archer* a = SpawnArcher(friendly, {0, LANE, 0});
  Frames(0.1);
  EXPECT_EQ(Figure(a).AnimationName(Archer::BOW), Archer::HOLD_ANIMATION);
  a->Attack();
  EXPECT_FALSE(a->hasReleased);
  EXPECT_TRUE(sounds.Played("DrawBow"));
  EXPECT_EQ(Figure(a).AnimationName(Archer::BOW), "Fletchan-Attack");
  // With a time scale of 0 the attack animation does not advance by itself; each DrawBow moves it
  // to the time that fits drawPower.
  EXPECT_FLOAT_EQ(Figure(a).TimeScale(Archer::BOW), 0);
  for (int i = 0; i < 40; ++i) {
    a->DrawBow(1);
    Frames(1.0 / 60);
  }
  EXPECT_TRUE(a->IsBowDrawn());
  EXPECT_TRUE(a->IsDrawingBowBack());
  EXPECT_NEAR(Figure(a).AnimationTime(Archer::BOW), a->drawPower * 0.46f, 1e-4f);

  a->ReleaseAttack();
  EXPECT_TRUE(a->hasReleased);
  EXPECT_FALSE(a->hasShot);
  EXPECT_TRUE(sounds.Played("ShootBow"));
  // The release jumps from the draw pose, at most 0.46 s, to 0.575 s. The strike at 0.6 s is still
  // 0.025 s away, which is why no arrow is active yet.
  EXPECT_NEAR(Figure(a).AnimationTime(Archer::BOW), 0.575f, 1e-4f);
  EXPECT_FLOAT_EQ(Figure(a).TimeScale(Archer::BOW), 1);
  EXPECT_EQ(ActiveArrows(), 0);
  Frames(0.1);  // past the strike at 0.6
  EXPECT_TRUE(a->hasShot);
  EXPECT_EQ(ActiveArrows(), 1);
  a->Hit();  // a second strike event of the same release shoots nothing
  EXPECT_EQ(ActiveArrows(), 1);
  EXPECT_TRUE(a->IsReloading());
  // Counted from 0.575 s, the 0.1 s before and these 0.6 s reach 1.275 s, past the shot's length
  // of 1.1 s, so the bow is back in its hold.
  Frames(0.6);
  EXPECT_FALSE(a->IsAttacking(false));
  EXPECT_EQ(Figure(a).AnimationName(Archer::BOW), Archer::HOLD_ANIMATION);
}

TEST_F(ArcherTest, ReleaseBelowThreeTenthsCancelsTheDrawAndShootsNothing) {
  Archer* a = SpawnArcher(friendly, {0, LANE, 0});
  a->Attack();
  for (int i = 0; i < 3; ++i) a->DrawBow(1);  // 0.2, 0.36, 0.488 …
  // Drawing has already passed 0.3, so the power is written directly to land just under the limit.
  a->drawPower = 0.29f;
  a->ReleaseAttack();
  EXPECT_TRUE(a->hasReleased);
  // A cancelled draw is marked as shot as well as released. Its animation resumes at 0.98 s,
  // beyond the strike at 0.6 s, so it runs out without launching an arrow.
  EXPECT_TRUE(a->hasShot);
  EXPECT_FLOAT_EQ(a->drawPower, 0);
  EXPECT_NEAR(Figure(a).AnimationTime(Archer::BOW), 0.98f, 1e-4f);
  EXPECT_FALSE(sounds.Played("ShootBow"));
  Frames(1.2);
  EXPECT_EQ(ActiveArrows(), 0);

  // At 0.3 it shoots.
  a->Attack();
  // The limit is inclusive: exactly 0.3 counts as a shot.
  a->drawPower = 0.3f;
  a->ReleaseAttack();
  Frames(0.1);
  EXPECT_EQ(ActiveArrows(), 1);
}

TEST_F(ArcherTest, DrawingGraduallyIsSlowBelowHalfAndTheDrawSlowsTheWalk) {
  Archer* a = SpawnArcher(friendly, {0, LANE, 0});
  a->DrawBowGradually(1);  // starts the draw only
  EXPECT_FLOAT_EQ(a->drawPower, 0);
  a->DrawBowGradually(1);
  // Below half pull a gradual call closes 6 % of the remaining gap: 0 + 1 × 0.06. From 0.5 on it
  // closes a fifth, so the next check expects 0.5 + 0.5 × 0.2 = 0.6.
  EXPECT_NEAR(a->drawPower, 0.06f, 1e-6f);
  a->drawPower = 0.5f;
  a->DrawBowGradually(1);
  EXPECT_NEAR(a->drawPower, 0.6f, 1e-6f);

  // runPower is set far above the template's walkPower of 22, so the force shows clearly which of
  // the two was used while the bow is drawn.
  a->runPower = 100;
  a->Run(100, 0, true);
  EXPECT_FLOAT_EQ(a->rigidbody2d->pendingForce().x, a->walkPower);
}

TEST_F(ArcherTest, DamageWithUpgradesCastleDamageAndTheFletchanAvatarUnderControl) {
  SetUpgrade(CampaignData::U_FLETCHAN_ARROW, 2);
  SetUpgrade(CampaignData::U_CASTLE_ARCHER, 1);
  Archer* a = SpawnArcher(friendly, {0, LANE, 0});
  EXPECT_EQ(a->GetAttackDamage(), 32);  // floor(20 + 0.3 × 20 × 2)
  EXPECT_EQ(Figure(a).Attachment(Unit::SLOT_QUIVER), "q2");
  a->isCastleArcher = true;
  EXPECT_EQ(a->GetAttackDamage(), 26);  // floor(20 + 0.3 × 20 × 1)
  a->isCastleArcher = false;

  Archer* foe = SpawnArcher(enemy, {10, LANE, 0});
  // The upgrades set above belong to the friendly side; an enemy archer keeps its base damage of
  // 20.
  EXPECT_EQ(foe->GetAttackDamage(), 20);

  // Under the player's hand in a tournament with the Fletchan avatar: × 1.4, to the nearest.
  UnitServices::Get().unitUnderControl = [a]() -> Unit* { return a; };
  EXPECT_EQ(a->GetAttackDamage(), 32);  // not a tournament
  CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
  // The level is set again after the change of save slot, so that the following checks run with
  // level 2 in the tournament slot.
  SetUpgrade(CampaignData::U_FLETCHAN_ARROW, 2);
  EXPECT_EQ(a->GetAttackDamage(), 32);  // the default avatar is the Miner
  engine::Store::Instance().SetString(TournamentData::KEY, R"({"tier":0,"avatar":"Fletchan"})");
  EXPECT_EQ(TournamentData::GetAvatarType(), TournamentData::FLETCHAN);
  // The avatar's factor is applied to the upgraded damage: 32 × 1.4 = 44.8. Rounding to the
  // nearest gives 45, where the floor used for the upgrades would give 44.
  EXPECT_EQ(a->GetAttackDamage(), 45);  // 44.8
  EXPECT_EQ(foe->GetAttackDamage(), 20);
}

TEST_F(ArcherTest, DirectControlPanelCommandsReachTheBow) {
  Archer* a = SpawnArcher(friendly, {0, LANE, 0});
  Unit* sword = Spawn(friendly, Unit::BLADEKIN, {2, LANE, 0});
  EXPECT_TRUE(UnitCommands::HasReleased(*a));
  UnitCommands::DrawBow(*a, 1);  // starts the draw
  EXPECT_TRUE(a->IsDrawingBowBack());
  UnitCommands::DrawBow(*a, 1);
  EXPECT_NEAR(a->drawPower, 0.2f, 1e-6f);
  UnitCommands::DrawBowGradually(*a, 1);
  // 0.2 is below half pull, so the gradual command uses the slow rate and arrives at 0.248.
  EXPECT_NEAR(a->drawPower, 0.2f + 0.8f * 0.06f, 1e-6f);
  UnitCommands::SetTargetAim(*a, -12);
  EXPECT_FLOAT_EQ(a->targetAim, -12);
  EXPECT_FALSE(UnitCommands::HasReleased(*a));
  UnitCommands::DrawBow(*sword, 1);  // another soldier: nothing
  // An idle archer reports true here but a soldier without a bow reports false, so false alone
  // does not mean that a bow is being drawn.
  EXPECT_FALSE(UnitCommands::HasReleased(*sword));
}

TEST(TournamentDataTest, AvatarTypeByNameDefaultMiner) {
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  TournamentData::ResetStaticState();
  EXPECT_EQ(TournamentData::GetAvatarType(), TournamentData::MINER);
  struct Case {
    const char* name;
    TournamentData::AvatarType type;
  } cases[] = {{"Miner", TournamentData::MINER},       {"Bladekin", TournamentData::BLADEKIN},
               {"Fletchan", TournamentData::FLETCHAN}, {"Hoplan", TournamentData::HOPLAN},
               {"Hexmar", TournamentData::HEXMAR},     {"Giant", TournamentData::GIANT},
               {"Archer", TournamentData::NONE},       {"", TournamentData::NONE}};
  // A name that is no avatar gives NONE, even when it is a unit's name such as Archer. That
  // differs from a missing or unreadable record, for which GetAvatarType falls back to MINER.
  for (const Case& c : cases) EXPECT_EQ(TournamentData::AvatarTypeFromName(c.name), c.type) << c.name;
  engine::Store::Instance().SetString(TournamentData::KEY, "not json");
  EXPECT_EQ(TournamentData::GetAvatarType(), TournamentData::MINER);
  engine::Store::SetInstance(nullptr);
}

// ---- Castle archers ----

class CastleArcherTest : public ArcherWorld {
 protected:
  // Creates the team's castle archers and a driver object that calls their Update in each physics
  // step. Without the driver no step would run, and no archer would be activated.
  CastleArchers* MakeCastleArchers(Team* team) {
    CastleArchers& c = CastleArchers::CreateFor(*team);
    world.CreateObject("CastleArchersDriver").AddComponent<CastleArchersDriver>().archers = &c;
    return &c;
  }
  // Adds n soldiers to the garrison; it does not set the total. They are placed 2 units behind the
  // team's wall, seen along its direction, and n = 0 adds nobody.
  void Garrison(Team* team, int n) {
    const float behind = team->wall->position().x - 2.0f * team->direction;
    for (int i = 0; i < n; ++i) Spawn(team, Unit::BLADEKIN, {behind, LANE, 0})->Garrison();
  }
  int Activated(CastleArchers& c) {
    int n = 0;
    for (Unit* u : c.archers) n += static_cast<Archer*>(u)->isCastleArcherActivated ? 1 : 0;
    return n;
  }
};

TEST_F(CastleArcherTest, ActiveCountIsTheCeilingOfAThirdOfTheGarrison) {
  CastleArchers* c = MakeCastleArchers(friendly);
  ASSERT_EQ(c->archers.size(), 4u);
  for (Unit* u : c->archers) {
    EXPECT_TRUE(static_cast<Archer*>(u)->isCastleArcher);
    EXPECT_NE(dynamic_cast<ArcherAi*>(u->ai.get()), nullptr);
  }
  struct Case {
    int garrisoned, active;
  } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {10, 4}, {12, 4}};
  int placed = 0;
  for (const Case& k : cases) {
    // Only the difference to the previous case is added, so the cases must be listed in ascending
    // order.
    Garrison(friendly, k.garrisoned - placed);
    placed = k.garrisoned;
    // ActiveCount follows the garrison at once, while the archers' own flags change in Update, so
    // a few frames run before those are counted. Four soldiers give 4/3, rounded up to 2; ten give
    // 4, which is all the archers there are.
    EXPECT_EQ(c->ActiveCount(), k.active) << k.garrisoned;
    Frames(0.05);
    EXPECT_EQ(Activated(*c), k.active) << k.garrisoned;
  }
}

TEST_F(CastleArcherTest, MannedCastleArchersWalkOntoTheWallAndShootBurningArrowsAtTwentyOneIdleOnesDoNot) {
  SetUpgrade(CampaignData::U_CASTLE_ARCHER, 1);
  CastleArchers* c = MakeCastleArchers(friendly);
  Archer* first = static_cast<Archer*>(c->archers[0]);
  EXPECT_EQ(Figure(first).Attachment(Unit::SLOT_HELMET), "ch1");
  EXPECT_EQ(Figure(first).Attachment(Unit::SLOT_QUIVER), "cq1");
  // A foe 19.5 from the wall line, in the first archer's lane.
  const float y0 = CastleArchers::ArcherY(0);
  const float wallLine = friendlyWall->position().x - 1;
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {wallLine + 19.5f, y0, 0});
  // The large health keeps the foe alive through several hits, and any drop below 10000 proves
  // that an arrow struck.
  foe->maxHealth = foe->health = 10000;
  foe->FaceDirection(-1);
  Frames(3);
  EXPECT_FLOAT_EQ(foe->health, 10000);  // nobody garrisoned: the archers wait behind
  EXPECT_EQ(friendly->lastProjectileLaunchTime, 0);

  Garrison(friendly, 1);
  bool flame = false;
  // Runs for at most ten seconds and ends at the first damage. It goes frame by frame because the
  // burning arrow has to be seen while it is still active.
  for (int i = 0; i < 60 * 10 && foe->health == 10000; ++i) {
    Frames(1.0 / 60);
    for (auto* o : AssetCache::effects.at("Arrow")->pool())
      if (o->activeInHierarchy() && o->GetComponent<Arrow>()->hasEffect) flame = true;
  }
  EXPECT_TRUE(first->isCastleArcherActivated);
  EXPECT_NEAR(first->x(), wallLine, 0.3f);
  EXPECT_LT(foe->health, 10000);
  EXPECT_TRUE(flame);
  EXPECT_GT(friendly->lastProjectileLaunchTime, 0);
  // One garrisoned soldier mans one archer, the first; the others must stay unactivated.
  for (size_t i = 1; i < c->archers.size(); ++i) EXPECT_FALSE(static_cast<Archer*>(c->archers[i])->isCastleArcherActivated);
}

}  // namespace
}  // namespace veloria::testing
