// The giant boss level through its own battle scene: the statue's break below 5 %, the timed
// entrance of the boss (explosion, release, knock-back, sky, boss), the finale's steps and
// clocks, the struggle's taps and voice lines, the pause key and the development key.
#include "tests/game/battle/BattleTestSupport.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "game/battle/BattleCamera.h"
#include "game/controls/UserInterface.h"
#include "game/levels/boss/GiantBossLevel.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// Plays Level12 in stages that build on each other: Break brings the statue down, BringOutTheBoss
// starts with Break and waits for the boss, and KillTheBoss needs the boss on the field because it
// writes to `level->giant`. A failed ASSERT inside a helper leaves only that helper, not the test
// that called it.
class GiantBossLevelTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    // Registered before the battle starts, so that the template is in place when the level brings
    // out its boss.
    templates.Register("Units/GiantBoss", [](engine::SceneObject& root) {
      Unit& u = root.AddComponent<Unit>();
      u.type = u.prefabType = Unit::GIANT_BOSS;
      u.population = 6;
      u.maxHealth = u.health = 6000;
      u.formationGroup = Formation::GIANTS;
    });
    StartBattle("Level12");
    CloseScroll();
    Frames(2);
    level = dynamic_cast<GiantBossLevel*>(Level::instance);
    ASSERT_NE(level, nullptr);
  }
  void TearDown() override {
    // The development flag and the input state are static and outlive the battle. Without these
    // resets a held key or enabled development keys would carry over into the next test.
    UserInterface::debugCommandsEnabled = false;
    engine::Input::Reset();
    BattleWorld::TearDown();
  }

  Unit& Statue() { return *game->enemyStatue; }
  // Counts over the whole test so far, so an expected 1 means the sound was played and was not
  // repeated.
  int Heard(const std::string& sound) const {
    return static_cast<int>(std::count(hooks.sounds.begin(), hooks.sounds.end(), sound));
  }
  Unit* Soldier(Team& team, Unit::Type type, float x) {
    Unit* u = team.BuildUnit(type, true);
    u->SetPosition({x, (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2, 0});
    return u;
  }
  void Break() {
    Statue().health = Statue().maxHealth * 0.01f;
    Frames(1);
    ASSERT_TRUE(level->hasSpawnedSuperGiant);
  }
  // From the break to the boss on the field (14.8 s of game time).
  void BringOutTheBoss() {
    Break();
    // BOSS_DELAY runs from the release, not from the break, so the two delays are added. They make
    // 14.6 s, and the extra 0.2 s keeps the check clear of the exact frame.
    Run(GiantBossLevel::RELEASE_DELAY + GiantBossLevel::BOSS_DELAY + 0.2);
    ASSERT_TRUE(level->isGiantAlive);
  }
  void KillTheBoss() {
    level->giant->health = 0;
    Frames(1);
    ASSERT_TRUE(level->hasStartedWinSequence);
  }
  // Frames until the level's finale is in `step` (false after `seconds` of game time).
  bool RunUntil(GiantBossLevel::State step, double seconds) {
    // The limit is in game time, which slows down with the clock's scale, so in slow motion the
    // same limit takes more frames.
    const double until = world->clock().time() + seconds;
    while (level->state != step && world->clock().time() < until) Frames(1);
    return level->state == step;
  }

  GiantBossLevel* level = nullptr;
};

}  // namespace

TEST_F(GiantBossLevelTest, TheStatueBreaksBelowFivePercentInsteadOfFalling) {
  Team& enemy = *game->enemyTeam;
  Unit* bladekin = Soldier(enemy, Unit::BLADEKIN, Statue().x() - 3);
  enemy.QueueUnit(Unit::ARCHER);
  // Exactly 5 % holds.
  Statue().health = Statue().maxHealth * 0.05f;
  Frames(3);
  EXPECT_FALSE(level->hasSpawnedSuperGiant);
  EXPECT_FALSE(bladekin->IsDead());

  // One point under the limit is enough, while exactly 5 % held for three frames: the comparison
  // is strict.
  Statue().health = Statue().maxHealth * 0.05f - 1;
  Frames(1);
  EXPECT_TRUE(level->hasSpawnedSuperGiant);
  EXPECT_EQ(game->winningTeam, nullptr);
  EXPECT_TRUE(bladekin->IsDead());
  EXPECT_TRUE(enemy.buildQueue.empty());
  EXPECT_EQ(enemy.militaryPopulation, 0);
  EXPECT_EQ(Heard("GiantStatueBreak"), 1);
  engine::SceneObject& stone = Statue().object();
  EXPECT_TRUE(stone.FindPath("BreakApart")->activeSelf());
  EXPECT_FALSE(stone.FindPath("Renderer")->activeSelf());
  // The broken side earns nothing and gets no more reinforcements.
  enemy.gold = 900;
  // Puts the spawn timer far ahead, so that groups with an earlier time would be due in the next
  // frame. Together with the 900 gold this shows that the level keeps the side down after the
  // break, not just at the moment of it.
  level->spawnGroupTimer = 10000;
  Frames(1);
  EXPECT_EQ(enemy.gold, 0);
  EXPECT_EQ(enemy.militaryPopulation, 0);
  EXPECT_TRUE(std::none_of(level->enemyTeam.spawnGroups.begin(), level->enemyTeam.spawnGroups.end(),
                           [](const SpawnGroup& g) { return g.hasSpawned; }));
}

TEST_F(GiantBossLevelTest, TheGiantComesOutOnItsClock) {
  Team& friendly = *game->friendlyTeam;
  const float sx = Statue().x();
  // Three distances bound the knock-back: 3 units in front of the statue is hit, while 8 in front
  // and 1 behind it are not.
  Unit* close = Soldier(friendly, Unit::BLADEKIN, sx - 3);
  Unit* far = Soldier(friendly, Unit::BLADEKIN, sx - 8);
  Unit* behind = Soldier(friendly, Unit::BLADEKIN, sx + 1);
  Break();
  engine::SceneObject& stone = Statue().object();
  auto* blast = stone.FindPath("Explosion");
  auto* inside = stone.FindPath("Giant");

  // The runs add up to moments just around each event. This one stops 0.1 s before the explosion
  // and the next 0.1 s after it. The release is then also checked 0.1 s late, the knock-back 0.1 s
  // before and 0.2 s after its time, and the sky and the boss 0.2 s late. Changing one run shifts
  // all the later checks.
  Run(GiantBossLevel::EXPLOSION_DELAY - 0.1);
  EXPECT_EQ(Heard("GiantStatueBreak2"), 0);
  EXPECT_FALSE(blast->activeSelf());
  Run(0.2);
  EXPECT_EQ(Heard("GiantStatueBreak2"), 1);
  EXPECT_TRUE(blast->activeSelf());
  EXPECT_GT(blast->GetComponent<engine::ParticleSystem>()->particleCount(), 0);

  Run(GiantBossLevel::RELEASE_DELAY - GiantBossLevel::EXPLOSION_DELAY);
  EXPECT_FALSE(stone.FindPath("BreakApart")->activeSelf());
  EXPECT_TRUE(inside->activeSelf());
  EXPECT_EQ(game->backgroundMusic->clip(), level->giantBossMusic);

  const float before = close->health;
  Run(GiantBossLevel::KNOCK_BACK_DELAY - 0.2);
  EXPECT_EQ(close->health, before);
  Run(0.3);
  EXPECT_FLOAT_EQ(close->health, before - GiantBossLevel::KNOCK_BACK_DAMAGE);
  EXPECT_TRUE(close->IsStunned());
  for (Unit* untouched : {far, behind}) {
    EXPECT_EQ(untouched->health, untouched->maxHealth);
    EXPECT_FALSE(untouched->IsStunned());
  }

  Run(GiantBossLevel::BACKGROUND_CHANGE_DELAY - GiantBossLevel::KNOCK_BACK_DELAY);
  EXPECT_EQ(Heard("EndExplosion"), 1);
  EXPECT_FALSE(level->isGiantAlive);
  Run(GiantBossLevel::BOSS_DELAY - GiantBossLevel::BACKGROUND_CHANGE_DELAY);
  ASSERT_TRUE(level->isGiantAlive);
  EXPECT_EQ(level->giant->type, Unit::GIANT_BOSS);
  EXPECT_EQ(level->giant->team, game->enemyTeam.get());
  EXPECT_FALSE(inside->activeSelf());
  // The figure inside the stone is swapped for a real unit at the same x, so the boss does not
  // jump when it appears.
  EXPECT_NEAR(level->giant->x(), inside->position().x, 0.01f);
  EXPECT_EQ(game->winningTeam, nullptr);
}

TEST_F(GiantBossLevelTest, WhoStandsStillAndWhoCheers) {
  Unit* bladekin = Soldier(*game->friendlyTeam, Unit::BLADEKIN, 0);
  Unit* giant = Soldier(*game->friendlyTeam, Unit::GIANT, 0);
  EXPECT_FALSE(level->ShouldUnitStandStill(*bladekin));
  Break();
  // Between the break and the boss the player's army waits.
  EXPECT_TRUE(level->ShouldUnitStandStill(*bladekin));
  Run(15);
  ASSERT_TRUE(level->isGiantAlive);
  EXPECT_FALSE(level->ShouldUnitStandStill(*bladekin));
  KillTheBoss();
  EXPECT_TRUE(level->ShouldUnitStandStill(*bladekin));
  // The winner is set by hand to check cheering without playing the whole finale, and is cleared
  // again at the end.
  game->winningTeam = game->friendlyTeam.get();
  EXPECT_TRUE(level->ShouldUnitCheer(*bladekin));
  EXPECT_FALSE(level->ShouldUnitCheer(*giant));
  game->winningTeam = nullptr;
}

TEST_F(GiantBossLevelTest, TheFinaleRunsItsStepsOnItsClocksToTheWin) {
  BringOutTheBoss();
  // A second enemy beside the boss, so that the population of 0 below shows that the boss's death
  // takes the rest of its army along.
  Soldier(*game->enemyTeam, Unit::BLADEKIN, 0);
  KillTheBoss();
  EXPECT_EQ(game->enemyTeam->militaryPopulation, 0);
  EXPECT_EQ(game->enemyTeam->gold, 0);
  EXPECT_EQ(level->state, &GiantBossLevel::MoveCameraToFocusOnGiant);
  // The pause key does nothing once the finale has begun.
  hooks.escape = true;
  Frames(1);
  hooks.escape = false;
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));

  // Taken one frame into the finale, after the pause key was tried; the tolerance of 0.05 s leaves
  // room for that frame.
  const double begun = world->clock().time();
  ASSERT_TRUE(RunUntil(&GiantBossLevel::RunHoplanTowardsGiant, 3));
  EXPECT_NEAR(world->clock().time() - begun, 2, 0.05);
  ASSERT_NE(level->hoplan, nullptr);
  EXPECT_EQ(level->hoplan->type, Unit::HOPLAN);
  EXPECT_FALSE(level->hoplan->enabled());
  EXPECT_NEAR(level->giant->x() - level->hoplan->x(), Game::ScreenWidth(), 0.05f);
  // The boss is out of its team's list by now, yet `level->giant` must stay valid, since the
  // hero's run is measured against it.
  EXPECT_EQ(std::count(game->enemyTeam->units.begin(), game->enemyTeam->units.end(), level->giant), 0);

  // The hero runs at 2.5 units a second to 2.9 units short of the boss.
  const double run = world->clock().time();
  ASSERT_TRUE(RunUntil(&GiantBossLevel::WaitForAnimationToPlayOut, 10));
  // The hero starts one screen width from the boss and stops 2.9 units short. With a width of
  // 12.9, for example, he would cover 10 units in 4 s.
  EXPECT_NEAR(world->clock().time() - run, (Game::ScreenWidth() - 2.9f) / 2.5f, 0.1);
  EXPECT_NEAR(level->giant->x() - level->hoplan->x(), 2.9f, 0.001f);
  EXPECT_EQ(Heard("EndSequence1"), 1);
  EXPECT_EQ(Heard("GiantBossLaugh"), 1);
  EXPECT_EQ(level->endSequenceAudio, 2);
  EXPECT_TRUE(level->isCameraLookingAtHoplan);

  // Without taps the struggle freezes in slow motion after 2.5 s.
  Run(2.5);
  // With 2.5 s gone, under half a second of game time is left for these 300 frames if the total is
  // to stay below 3 s. Only a nearly stopped clock allows that.
  for (int i = 0; i < 300; ++i) Frames(1);
  EXPECT_LT(engine::Clock::Scale(), 0.01f);
  EXPECT_LT(world->clock().time() - level->timeOfStateChange, 3.0);
  EXPECT_EQ(level->totalTaps, 0);

  // Taps count only after a release and 0.4 s of game time apart; the second and fourth
  // counted taps bring the next voice lines.
  int frame = 0;
  // Each cycle of 20 frames holds the button for 2 and releases it for 18, which gives the release
  // a counted tap needs. Many presses may fall within 0.4 s of slowed game time and not count, so
  // the cap is a generous 4000 frames, or 200 presses. It also ends the loop if the struggle never
  // does.
  while (level->state == &GiantBossLevel::WaitForAnimationToPlayOut && frame++ < 4000) {
    const bool down = frame % 20 < 2;
    engine::Input::BeginFrame();
    engine::Input::InjectMouseButton(0, down, {640, 360});
    Frames(1);
    if (level->totalTaps == 2) {
      EXPECT_EQ(Heard("EndSequence2"), 1);
    }
  }
  engine::Input::InjectMouseButton(0, false, {640, 360});
  EXPECT_GE(level->totalTaps, 4);
  EXPECT_EQ(Heard("EndSequence2"), 1);
  EXPECT_EQ(Heard("EndSequence3"), 1);
  EXPECT_EQ(Heard("EndSequence4"), 1);
  EXPECT_EQ(Heard("GiantBossDeath"), 1);
  ASSERT_EQ(level->state, &GiantBossLevel::FadeOut);
  EXPECT_EQ(engine::Clock::Scale(), 1);
  EXPECT_LT(game->camera->closeUpSize, BattleCamera::ORTHOGRAPHIC_SIZE);

  // 5 s of fade and the battle is won through the win screen.
  Run(4.9);
  // The fade is checked from both sides of its 5 s: no winner at 4.9 s, a win at 5.1 s. This works
  // because the clock is back at full speed.
  EXPECT_EQ(game->winningTeam, nullptr);
  Run(0.2);
  EXPECT_EQ(level->state, &GiantBossLevel::Finish);
  EXPECT_EQ(game->winningTeam, game->friendlyTeam.get());
  EXPECT_TRUE(hooks.Called("GenerateGems"));
}

TEST_F(GiantBossLevelTest, ThePlayersStatueCanStillFallInTheBossPhase) {
  BringOutTheBoss();
  game->friendlyStatue->health = 0;
  Frames(1);
  EXPECT_EQ(game->winningTeam, game->enemyTeam.get());
}

TEST_F(GiantBossLevelTest, TheDevelopmentKeyActsOnlyWithDevelopmentKeysOn) {
  // A press lasts one frame and is released in the next, so that a later call is a new press and
  // not a key still held.
  auto pressH = [&] {
    engine::Input::BeginFrame();
    engine::Input::InjectKey("h", true);
    Frames(1);
    engine::Input::BeginFrame();
    engine::Input::InjectKey("h", false);
    Frames(1);
  };
  pressH();
  EXPECT_GT(Statue().health, 0);
  EXPECT_FALSE(level->hasSpawnedSuperGiant);

  UserInterface::debugCommandsEnabled = true;
  pressH();
  EXPECT_TRUE(level->hasSpawnedSuperGiant);
  EXPECT_TRUE(level->desperationSpawnGroup.hasSpawned);
  Run(15);
  ASSERT_TRUE(level->isGiantAlive);
  // The same key acts by phase: before the break it brought the statue down, and with the boss out
  // it starts the win sequence.
  pressH();
  EXPECT_TRUE(level->hasStartedWinSequence);
}
