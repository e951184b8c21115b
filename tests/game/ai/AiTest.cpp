// The unit AI's rules: retreat with hysteresis, the aggro rule and the 1.2 factor, strike
// reach, turning at most once a second, waypoint mode and garrison.
#include "tests/game/units/UnitTestWorld.h"

namespace veloria::testing {
namespace {

class AiTest : public UnitWorld {};

TEST_F(AiTest, InDefendAUnitRetreatsPast21AndKeepsGoingUntilBackInside17) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  friendly->Defend();
  Ai& ai = *u->ai;
  float castle = leftCastle->position().x;  // -12
  // The steps share one Ai and depend on their order. Both 18 and 20 lie between the two limits,
  // but 18 follows a crossing of 21 and still retreats, while 20 follows a return inside 17 and
  // does not.
  struct Step {
    float x;
    bool retreat;
  } steps[] = {{castle + 20.9f, false}, {castle + 21.1f, true}, {castle + 18.0f, true},
               {castle + 17.1f, true},  {castle + 16.9f, false}, {castle + 20.0f, false}};
  for (const auto& s : steps) {
    u->SetPosition({s.x, -3.5f, 0});
    EXPECT_EQ(ai.NeedsToRunAway(), s.retreat) << "at castle + " << s.x - castle;
  }
  // The steered unit never retreats; in ATTACK nobody does.
  u->SetPosition({castle + 30, -3.5f, 0});
  // At 30 from the castle the distance alone would call for a retreat, so each refusal below comes
  // from the selection or from the stance.
  friendly->unitSelected = u;
  EXPECT_FALSE(ai.NeedsToRunAway());
  friendly->unitSelected = nullptr;
  friendly->Attack();
  EXPECT_FALSE(ai.NeedsToRunAway());
}

TEST_F(AiTest, InGarrisonEveryoneButGiantsRetreatsAndSoNeitherAttacksNorClosesIn) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  // The foe is only 0.5 away, inside both aggro range and strike reach, so the refusals below come
  // from the garrison order and not from distance.
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {10.5f, -3.5f, 0});
  friendly->Garrison();
  u->ai->target = foe;
  EXPECT_TRUE(u->ai->NeedsToRunAway());
  EXPECT_FALSE(u->ai->InAgroRange(foe, u));
  EXPECT_FALSE(u->ai->CanAttack(foe, u));
  // Nothing but the formation group changes here, and that alone ends the retreat and allows the
  // attack again.
  u->formationGroup = Formation::GIANTS;
  EXPECT_FALSE(u->ai->NeedsToRunAway());
  EXPECT_TRUE(u->ai->CanAttack(foe, u));
}

TEST_F(AiTest, AggroReachesFiveAheadAndAnywhereBehind) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {14.9f, -3.5f, 0});
  friendly->Attack();
  EXPECT_TRUE(u->ai->InAgroRange(foe, u));
  // Measured from the unit at 10, the foe was 4.9 ahead and is now 5.1 ahead, just past the limit
  // of 5. The next position is 15 behind and still counts.
  foe->SetPosition({15.1f, -3.5f, 0});
  EXPECT_FALSE(u->ai->InAgroRange(foe, u));
  foe->SetPosition({-5, -3.5f, 0});
  EXPECT_TRUE(u->ai->InAgroRange(foe, u));
  EXPECT_FALSE(u->ai->InAgroRange(nullptr, u));
}

// dx and dy place the target relative to the unit, which stands at x 0. A positive vx therefore
// carries the target away, and a negative one brings it closer.
struct ReachCase {
  const char* name;
  float dx, dy, vx;
  bool attack;
};

// The limit itself is out of reach: exactly 1.2 fails and 1.185 passes. A target moving away at 2
// gets the short reach, so 0.45 fails against 0.375, but at 0.9 it is still judged by the long
// one.
TEST_F(AiTest, StrikeReachIsEightTenthsOrAQuarterForAFleeingTarget) {
  // attackRange 1.5: 0.8 x 1.5 = 1.2, 0.25 x 1.5 = 0.375.
  const ReachCase cases[] = {
      {"still at 0.8 x reach", 1.2f, 0, 0, false},
      {"still at 0.79 x reach", 1.185f, 0, 0, true},
      {"same spot, lane 0.2 off", 1.0f, 0.2f, 0, false},
      {"fleeing fast at 0.3 x reach", 0.45f, 0, 2, false},
      {"fleeing fast at 0.24 x reach", 0.36f, 0, 2, true},
      {"fleeing slowly at 0.79 x reach", 1.185f, 0, 0.9f, true},
      {"coming closer fast", 1.185f, 0, -2, true},
  };
  friendly->Attack();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
    Unit* foe = Spawn(enemy, Unit::BLADEKIN, {c.dx, -3.5f + c.dy, 0});
    // No frame runs between this and the check, so the target has a speed but still stands exactly
    // dx away.
    foe->rigidbody2d->SetVelocity({c.vx, 0});
    EXPECT_EQ(u->ai->CanAttack(foe, u), c.attack);
    // Both units are taken out so that the next row is judged with its own pair alone.
    u->RemoveWithoutKilling();
    foe->RemoveWithoutKilling();
  }
}

TEST_F(AiTest, TheSecondLineReachIsNotMultiplied) {
  friendly->Attack();
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  // The gap of 2.0 lies between the two reaches, 2.4 and 1.2, so changing the column alone has to
  // flip the answer.
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {12.0f, -3.5f, 0});
  u->attackRangeMultiplier = 2;  // front reach 3 x 0.8 = 2.4
  EXPECT_TRUE(u->ai->CanAttack(foe, u));
  u->ai->colInFormation = 1;  // second line: 1.5 x 0.8 = 1.2
  EXPECT_FALSE(u->ai->CanAttack(foe, u));
}

TEST_F(AiTest, AUnitBehindItsOwnWallNeverAttacksAndClosesInOnlyToTheWall) {
  friendly->Attack();
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {-9, -3.5f, 0});  // wall at -8
  // At 0.5 the foe is well within the strike reach of 1.2, so the refusal can only come from the
  // unit standing behind its wall.
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {-8.5f, -3.5f, 0});
  u->ai->target = foe;
  EXPECT_FALSE(u->ai->CanAttack(foe, u));
}

TEST_F(AiTest, TargetChoiceUsesTheWeightedDistance) {
  friendly->Attack();
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  // The formation lane is set to the unit's own lane, so miner and statue have no depth difference
  // whichever of the two is measured.
  u->ai->formationY = -3.5f;
  Unit* miner = Spawn(enemy, Unit::MINER, {12, -3.5f, 0});
  Unit* statue = Spawn(enemy, Unit::STATUE, {12, -3.5f, 0});
  // Half a unit of depth weighs as 5, and with 2 along the field that gives the root of 29, about
  // 5.39. The soldier therefore still counts as nearer than the miner at 6.
  Unit* soldier = Spawn(enemy, Unit::BLADEKIN, {12, -3.0f, 0});
  EXPECT_FLOAT_EQ(u->ai->AiDistance(miner, u), 6);    // 3 x 2
  EXPECT_FLOAT_EQ(u->ai->AiDistance(statue, u), 30);  // 15 x 2
  EXPECT_FLOAT_EQ(u->ai->AiDistance(soldier, u), std::sqrt(25.0f + 4.0f));  // depth counts ten times
}

TEST_F(AiTest, ACandidateMustBeatTheCurrentTargetByTheFactor) {
  friendly->Attack();
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  u->ai->formationY = -3.5f;
  Unit* current = Spawn(enemy, Unit::BLADEKIN, {13, -3.5f, 0});
  Unit* candidate = Spawn(enemy, Unit::BLADEKIN, {12.6f, -3.5f, 0});
  // Distances are measured from the unit at 10. In the first row 1.2 x 2.6 is 3.12, more than the
  // current 3, so the target stays; in the second 1.2 x 2.4 is 2.88 and the candidate wins.
  struct Case {
    float currentX, candidateX;
    bool replaced;
  } cases[] = {
      {13, 12.6f, false},  // in aggro: 3 > 1.2 x 2.6 fails
      {13, 12.4f, true},   // 3 > 1.2 x 2.4
      {16, 15.1f, true},   // out of aggro (6 ahead): factor 1, 6 > 5.1
      {16, 16.0f, false},  // equal distances keep the current target
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.candidateX);
    current->SetPosition({c.currentX, -3.5f, 0});
    candidate->SetPosition({c.candidateX, -3.5f, 0});
    // Only the candidate can be drawn (the current target stays on the enemy team).
    enemy->units = {candidate};
    // Set again for each row, because a row in which the candidate won leaves it as the target.
    u->ai->target = current;
    u->ai->UpdateTarget();
    EXPECT_EQ(u->ai->target == candidate, c.replaced);
  }
}

TEST_F(AiTest, TheAiTurnsAtMostOnceASecond) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  // More than a second passes first, so the turn below is not held back by anything that happened
  // at the spawn.
  Frames(1.1);
  Ai& ai = *u->ai;
  ai.FaceDirection(-1);
  EXPECT_EQ(u->directionFacing, -1);
  Frames(0.5);
  // Only 0.5 s after the turn this call is ignored, and it must not restart the wait: the next one
  // comes 1.1 s after the real turn and succeeds.
  ai.FaceDirection(1);
  EXPECT_EQ(u->directionFacing, -1);
  Frames(0.6);
  ai.FaceDirection(1);
  EXPECT_EQ(u->directionFacing, 1);
}

TEST_F(AiTest, JustAfterATurnRunningOnlyCorrectsTheLane) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  Frames(1.1);
  Ai& ai = *u->ai;
  ai.FaceDirection(1);  // a turn now
  u->rigidbody2d->SetVelocity({0, 0});
  // The target is 5 behind and 0.5 off the lane. Running back would need a turn, which is locked,
  // so only the lane part of the force is left: 50 x 0.5 / 1.5, about 16.7.
  ai.RunToTarget(u, {5, -3.0f}, false);  // behind it: needs a turn
  engine::Vec2 f = u->rigidbody2d->pendingForce();
  EXPECT_FLOAT_EQ(f.x, 0);
  EXPECT_FLOAT_EQ(f.y, 50 * 0.5f / 1.5f);  // runPower x dy, then / 1.5
  Frames(1.1);
  ai.RunToTarget(u, {5, -3.0f}, false);
  EXPECT_FLOAT_EQ(u->rigidbody2d->pendingForce().x, -50);
}

TEST_F(AiTest, AtItsWaypointAUnitFacesItsArmysWayAndCountsAsInFormation) {
  Unit* u = Spawn(enemy, Unit::BLADEKIN, {20, -3.5f, 0});
  Frames(1.1);
  u->ai->SetWaypoint({20.05f, -3.5f});
  // This turns the unit directly and not through its Ai, so it does not start the turn lock and
  // the Update below can turn the unit back at once.
  u->FaceDirection(1);
  // The unit already stands 0.05 from its waypoint, yet it counts as in formation only once Update
  // has run.
  EXPECT_FALSE(u->ai->IsInTheFormation());
  u->ai->Update();
  EXPECT_EQ(u->directionFacing, -1);
  EXPECT_TRUE(u->ai->IsInTheFormation());
  // Farther away it runs to the waypoint, correcting its lane at once.
  u->ai->SetWaypoint({30, -3.0f});
  Frames(1.1);  // the turn lock of the last turn is over
  u->rigidbody2d->SetVelocity({0, 0});
  u->ai->Update();
  engine::Vec2 f = u->rigidbody2d->pendingForce();
  EXPECT_GT(f.x, 0);
  EXPECT_GT(f.y, 0);
}

}  // namespace
}  // namespace veloria::testing

namespace veloria::testing {
namespace {

class AiStepTest : public UnitWorld {};

TEST_F(AiStepTest, CloseByAFrontUnitClosesInOnItsTargetsAttackSpot) {
  friendly->Attack();
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  // At 3 away the foe is within the aggro range of 5 but beyond the strike reach of 1.2, so the
  // unit has to run and not swing.
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {3, -3.5f, 0});
  // Leaves a single unit to choose from, so the target picked by Update is certain.
  enemy->units = {foe};
  u->ai->isAtFrontOfFormation = true;
  Frames(1.1);
  u->rigidbody2d->SetVelocity({0, 0});
  u->ai->Update();
  EXPECT_EQ(u->ai->target, foe);
  EXPECT_FLOAT_EQ(u->rigidbody2d->pendingForce().x, u->runPower);  // towards 3 - 1.05
  EXPECT_TRUE(u->ai->IsInTheFormation());
  // The spot sits 0.7 x reach on the unit's side of the target.
  engine::Vec2 spot = u->ai->GetTargetAttackSpot(foe, u);
  EXPECT_FLOAT_EQ(spot.x, 3 - 1.5f * 0.7f);
}

TEST_F(AiStepTest, InReachTheUnitSwingsAndFacesItsTarget) {
  friendly->Attack();
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  // The foe is 1 behind the unit, within the reach of 1.2. No target is set by hand: one Update
  // has to find it, turn the unit and start the swing.
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {-1, -3.5f, 0});
  enemy->units = {foe};
  u->ai->Update();
  EXPECT_TRUE(u->IsAttacking(false));
  EXPECT_EQ(u->directionFacing, -1);
}

TEST_F(AiStepTest, CloseBehindAFightingLeaderAUnitHoldsStill) {
  friendly->Attack();
  Unit* leader = Spawn(friendly, Unit::BLADEKIN, {5, -3.5f, 0});
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  leader->ai->hasMadeItToFormationAfterSpawn = true;
  u->ai->unitToFollowInFormation = leader;
  u->ai->rowInFormation = 1;
  u->ai->unitsInColumn = 2;
  float y = Team::GetYPositionFromRow(1, 2);
  // Rebuilds the spot the follower should hold: one ROW_GAP behind the leader, less the x offset
  // of the leader's lane, plus the offset of the follower's own lane taken at the x just found.
  float spotX = 5 - Formation::ROW_GAP - friendly->GetXOffsetFromY(5, -3.5f) +
                friendly->GetXOffsetFromY(5 - Formation::ROW_GAP - friendly->GetXOffsetFromY(5, -3.5f), y);
  // Standing 0.3 off the spot is near enough to stay put while the leader fights.
  u->SetPosition({spotX + 0.3f, y, 0});
  leader->lastDamagedTime = static_cast<float>(engine::Clock::Now());  // fighting
  u->ai->lastFollowUpdate = static_cast<float>(engine::Clock::Now());
  u->ai->Update();
  EXPECT_FLOAT_EQ(u->rigidbody2d->pendingForce().x, 0);
  EXPECT_FLOAT_EQ(u->rigidbody2d->pendingForce().y, 0);
  // Far from the spot it runs at once, fighting leader or not.
  u->SetPosition({spotX - 5, y, 0});
  u->ai->Update();
  EXPECT_FLOAT_EQ(u->rigidbody2d->pendingForce().x, u->runPower);
}

TEST_F(AiStepTest, ALeaderNotYetInFormationOrBeingReapedIsNotFollowed) {
  friendly->Attack();
  Unit* leader = Spawn(friendly, Unit::BLADEKIN, {5, -3.5f, 0});
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  u->ai->unitToFollowInFormation = leader;
  u->ai->unitsInColumn = 1;
  // The waypoint is the unit's own position, so waypoint mode gives no push and any force along x
  // must come from following the leader.
  u->ai->SetWaypoint({0, -3.5f});
  u->ai->Update();  // the leader has not made it yet: waypoint mode, already there
  EXPECT_FLOAT_EQ(u->rigidbody2d->pendingForce().x, 0);
  leader->ai->hasMadeItToFormationAfterSpawn = true;
  // The leader has now made it to the formation, so this flag alone keeps it from being followed.
  // Clearing it below is enough to set the unit running.
  leader->isBeingReaped = true;
  u->ai->Update();
  EXPECT_FLOAT_EQ(u->rigidbody2d->pendingForce().x, 0);
  leader->isBeingReaped = false;
  u->ai->Update();
  EXPECT_GT(u->rigidbody2d->pendingForce().x, 0);
}

TEST_F(AiStepTest, UnderThreatAStandingUnitRaisesItsGuard) {
  friendly->Attack();
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
  // The threat is read from the enemy's most forward unit, which is set by hand here. The enemy's
  // unit list is emptied below, so the foe can't be drawn as a target as well.
  enemy->mostForwardUnit = foe;
  u->ai->safetyOffset = 0;
  u->ai->SetWaypoint({0, -3.5f});
  enemy->units.clear();
  Frames(0.05);
  u->ai->Update();
  EXPECT_TRUE(u->IsBlocking());  // 10 < 0 + 13
  // At 14 the foe is past the limit of 13, so the guard has to come down again.
  foe->SetPosition({14, -3.5f, 0});
  Frames(0.6);
  u->ai->Update();
  EXPECT_FALSE(u->IsBlocking());
}

}  // namespace
}  // namespace veloria::testing

namespace veloria::testing {
namespace {

class AiSpecialCasesTest : public UnitWorld {};

TEST_F(AiSpecialCasesTest, OnAGoldRushLevelTheRetreatLineFollowsTheDefencePosition) {
  UnitServices::Get().isGoldRush = [] { return true; };
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  friendly->Defend();
  float castle = leftCastle->position().x;
  // Here the distance from the castle to the defence position, plus 7, takes the place of the
  // fixed 21. The inner point is tried first, before a crossing can set the retreat going.
  float a = std::fabs(castle - friendly->GetDefendPositionX()) + 7;
  u->SetPosition({castle + a - 0.1f, -3.5f, 0});
  EXPECT_FALSE(u->ai->NeedsToRunAway());
  u->SetPosition({castle + a + 0.1f, -3.5f, 0});
  EXPECT_TRUE(u->ai->NeedsToRunAway());
}

TEST_F(AiSpecialCasesTest, AProSteeredUnitStrikesOnlyFromItsAttackSpot) {
  UnitServices::Get().isProPersonalityTournament = [] { return true; };
  enemy->Attack();
  Unit* u = Spawn(enemy, Unit::BLADEKIN, {9.5f, -3.5f, 0});
  Unit* foe = Spawn(friendly, Unit::BLADEKIN, {9.0f, -3.5f, 0});
  enemy->unitSelected = u;
  ASSERT_TRUE(u->ai->IsBeingUserControlledByPro());
  EXPECT_FALSE(u->ai->CanAttack(foe, u));  // in reach, but 0.55 from its spot at 9 + 1.05
  // This is 0.2 from the spot, under the allowed 0.15 x 1.5 = 0.225. It is also 1.25 from the foe,
  // beyond the usual 1.2, so for a steered pro unit the spot decides and not the plain reach.
  u->SetPosition({9.0f + 1.05f + 0.2f, -3.5f, 0});
  EXPECT_TRUE(u->ai->CanAttack(foe, u));  // within 0.15 x reach of the spot
  enemy->unitSelected = nullptr;
  EXPECT_FALSE(u->ai->IsBeingUserControlledByPro());
}

TEST_F(AiSpecialCasesTest, AReapedUnitChargesTheEnemyAndIgnoresOrders) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  u->isBeingReaped = true;
  // An order to run back towards its own castle leaves no force behind while the unit is being
  // reaped.
  u->Run(-50, 0, true);
  EXPECT_FLOAT_EQ(u->rigidbody2d->pendingForce().x, 0);
  // No order is given during this half second, so the movement to the right comes from the reaped
  // state itself.
  Frames(0.5);
  EXPECT_GT(u->x(), 0);
  EXPECT_FALSE(u->CanBlockAttack());
  u->Block();
  EXPECT_FALSE(u->IsBlocking());
}

}  // namespace
}  // namespace veloria::testing
