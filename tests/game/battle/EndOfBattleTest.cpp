// The end of a battle in each of the three modes, the statue's fall, and the camera: its
// range, the scroll view, the drift towards the fallen statue and the background parallax.
#include "tests/game/battle/BattleTestSupport.h"

#include "game/battle/BattleCamera.h"
#include "game/battle/ScreenEdge.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// A level of another mode (the tournament's and the night survival's levels derive from Level).
class ModeLevel : public Level {
 public:
  static inline GAME_TYPE mode = GAME_TYPE::CAMPAIGN;
  GAME_TYPE GetGameType() override { return mode; }
};

struct TalkingPersonality : BattlePersonality {
  std::vector<std::string> said;
  void Say(const std::string& text) override { said.push_back(text); }
};

struct EffectHooks : RecordingHooks {
  engine::World* world = nullptr;
  engine::SceneObject* GetEffect(const std::string& name) override {
    Record("Effect:" + name);
    engine::SceneObject& effect = world->CreateObject(name);
    world->CreateObject("statueParent", &effect);
    return &effect;
  }
  int killed = 57, killedBefore = 50;
  int ZombiesKilled() override { return killed; }
  int ZombiesKilledBefore() override { return killedBefore; }
};

class EndOfBattleTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    effects.world = world.get();
    BattleHooks::Set(&effects);
    Services::Set(&effects);
    SoundHooks::SetSink(&effects);
    ModeLevel::mode = GAME_TYPE::CAMPAIGN;
    templates.Register("Levels/Mode", [](engine::SceneObject& root) {
      Level& level = root.AddComponent<ModeLevel>();
      LoadLevelFile(std::string(VELORIA_CONTENT_DIR) + "/levels/Level3.json").ApplyTo(level);
    });
  }
  void TearDown() override {
    BattleWorld::TearDown();
    ModeLevel::mode = GAME_TYPE::CAMPAIGN;
  }
  EffectHooks effects;
  TalkingPersonality personality;
};

}  // namespace

TEST_F(EndOfBattleTest, TheLosingStatueFallsWithTheStatueDeathEffect) {
  StartBattle("Level3");
  CloseScroll();
  game->Win();
  engine::SceneObject* parent = game->enemyStatue->object().parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->name(), "statueParent");
  EXPECT_EQ(effects.Count("Effect:StatueDeath"), 1);
  // The effect stands where the statue stood, its z set to its own y.
  const engine::Vec3 at = parent->parent()->position();
  EXPECT_FLOAT_EQ(at.x, game->enemyStatue->x());
  EXPECT_FLOAT_EQ(at.z, at.y);
}

TEST_F(EndOfBattleTest, AfterTheDecisionTheCameraDriftsATenthOfTheWayToTheFallenStatue) {
  StartBattle("Level3");
  CloseScroll();
  const float start = game->CameraX();
  game->Win();
  Frames(1);
  const float target = std::min(ScreenEdge::LeftX(game->screenEdgeRight) - Game::ScreenWidth() / 2,
                                std::max(start, game->enemyStatue->x()));
  EXPECT_NEAR(game->CameraX(), start + (target - start) * 0.1f, 1e-3);
  Frames(300);
  EXPECT_NEAR(game->CameraX(), target, 0.05f);
  // The scroll view no longer moves the camera.
  game->ScrollRectMove({0, 0});
  EXPECT_NEAR(game->CameraX(), target, 0.05f);
}

TEST_F(EndOfBattleTest, CameraStaysInItsRangeAndTheScrollViewMapsOntoIt) {
  StartBattle("Level3");
  CloseScroll();
  game->SetCameraPosition(1000, 1);
  EXPECT_FLOAT_EQ(game->CameraX(), game->cameraBounds.MaxX());
  EXPECT_FLOAT_EQ(game->backgroundScrollRect.normalizedPosition.x, 1);
  game->SetCameraPosition(-1000, 0.5f);
  EXPECT_FLOAT_EQ(game->CameraX(), game->cameraBounds.MinX());
  game->ScrollRectMove({0.5f, 0});
  EXPECT_NEAR(game->CameraX(), game->cameraBounds.center.x, 1e-4);
  // The content is as many pixels wide as the battlefield.
  const float field = ScreenEdge::LeftX(game->screenEdgeRight) - ScreenEdge::RightX(game->screenEdgeLeft);
  EXPECT_NEAR(game->backgroundScrollRect.contentSize.x, field * 1280 / Game::ScreenWidth(), 0.1f);
  // On screen means strictly inside the view.
  const float x = game->CameraX();
  EXPECT_TRUE(Game::IsOnScreen({x + Game::ScreenWidth() / 2 - 0.01f, -3, 0}));
  EXPECT_FALSE(Game::IsOnScreen({x + Game::ScreenWidth() / 2, -3, 0}));
  EXPECT_EQ(Game::SpawnEffect("Blood", 0, {x + 100, -3, 0}, "Stage"), nullptr);
  EXPECT_FALSE(effects.Called("Effect:Blood"));
  EXPECT_NE(Game::SpawnEffect("Blood", 0, {x, -3, 0}, "Stage"), nullptr);
}

TEST_F(EndOfBattleTest, MiddlegroundEdgesLineUpWithTheForegroundAtEitherEndOfTheRange) {
  StartBattle("Level3");
  CloseScroll();
  Level& level = *Level::instance;
  ASSERT_TRUE(level.middlegroundObject && level.foregroundObject);
  const float width = level.middlegroundBounds.Width();
  game->SetCameraPosition(-1000, 1);
  level.UpdateBackgroundParallax();
  EXPECT_NEAR(level.middlegroundObject->position().x + level.middlegroundBounds.min.x, level.foregroundBounds.min.x,
              1e-3);
  game->SetCameraPosition(1000, 1);
  level.UpdateBackgroundParallax();
  EXPECT_NEAR(level.middlegroundObject->position().x + level.middlegroundBounds.min.x + width,
              level.foregroundBounds.max.x, 1e-3);
}

TEST_F(EndOfBattleTest, ATournamentWinAdvancesTheBracketAndShowsTheOpponentsPortrait) {
  ModeLevel::mode = GAME_TYPE::TOURNAMENT;
  StartBattle("Mode");
  personality.typeName = "Sneaky";
  personality.aiLost = {"You got lucky."};
  Level::instance->personality = &personality;
  CloseScroll();
  game->Win();
  Run(4.1);
  EXPECT_TRUE(engine::Log::Contains("Won a tournament level"));
  EXPECT_TRUE(effects.Called("ProgressToNextRound"));
  EXPECT_EQ(hud->tournamentProfile(), "sneaky");
  EXPECT_EQ(hud->WinTextOf(BattleHud::WinText::WIN_MESSAGE_TEXT), "You got lucky.");
  EXPECT_TRUE(hud->IsWinPartShown(BattleHud::WinPart::TOURNAMENT_MODE_PROFILES));
  EXPECT_EQ(CampaignData::level, 1);  // no campaign advance
}

TEST_F(EndOfBattleTest, ATournamentLossLetsTheOpponentSpeakAndLeavesForTheLadder) {
  ModeLevel::mode = GAME_TYPE::TOURNAMENT;
  StartBattle("Mode");
  personality.aiWon = {"Too easy!"};
  personality.aiWonCh = {"太容易了!"};
  Level::instance->personality = &personality;
  effects.chinese = true;
  CloseScroll();
  game->Lose();
  EXPECT_EQ(personality.said, (std::vector<std::string>{"太容易了!"}));
  Run(3.1);
  EXPECT_EQ(effects.Count("FinishTournament"), 2);  // the defeat and the quit without a win
  EXPECT_EQ(effects.scenes, (std::vector<std::string>{"Tournament"}));
}

TEST_F(EndOfBattleTest, AWonNightsScreenCountsTheRotlingsAndLeavesThePointsToTheNight) {
  ModeLevel::mode = GAME_TYPE::ENDLESS_ROTLINGS;
  CampaignData::SetSaveSlot(CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT);
  StartBattle("Mode");
  CloseScroll();
  game->Win();
  Run(4.1);
  EXPECT_TRUE(engine::Log::Contains("Won an endless rotlings day"));
  // The night grants its two points when it stores the survivors; the screen must not add more.
  EXPECT_EQ(CampaignData::upgradePoints, 0);
  EXPECT_EQ(hud->WinTextOf(BattleHud::WinText::WIN_MESSAGE_TEXT),
            "7 Rotlings killed this night!\n57 Rotlings killed total!");
  EXPECT_TRUE(hud->IsWinPartShown(BattleHud::WinPart::ENDLESS_BACKGROUND));
  EXPECT_FALSE(hud->IsWinPartShown(BattleHud::WinPart::TIME_TEXT));
  game->Quit();
  EXPECT_EQ(effects.scenes.back(), "Armory");
}

TEST_F(EndOfBattleTest, ALostNightEndsTheRunWithoutAStatueFall) {
  ModeLevel::mode = GAME_TYPE::ENDLESS_ROTLINGS;
  CampaignData::SetSaveSlot(CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT);
  StartBattle("Mode");
  CloseScroll();
  game->Lose();
  EXPECT_TRUE(engine::Log::Contains("No statue fall if in endless rotlings mode and has lost"));
  EXPECT_FALSE(effects.Called("Effect:StatueDeath"));
  Run(3.1);
  EXPECT_TRUE(hud->IsPanelShown(BattleHud::Panel::ENDLESS_ROTLINGS_DEFEAT_SCREEN));
  EXPECT_LT(effects.IndexOf("EndlessRotlingsData.Finish"), effects.IndexOf("StartNewEndlessRotlingsCampaign"));
  EXPECT_EQ(effects.scenes, (std::vector<std::string>{"EndOfRotlings"}));
}

TEST_F(EndOfBattleTest, WinningTheLastLevelFinishesTheCampaignAndGoesToTheEnd) {
  CampaignData::Load();
  CampaignData::level = 12;
  CampaignData::upgradePoints = 22;
  CampaignData::difficulty = 1;
  CampaignData::Save();
  StartBattle("Level3");
  CloseScroll();
  game->Win();
  Run(4.1);
  EXPECT_TRUE(CampaignData::isCampaignFinished);
  EXPECT_TRUE(effects.Called("Achievement:FINISH_HARD"));
  EXPECT_TRUE(effects.Called("Achievement:DONT_NEED_NO_UPGRADES"));  // 22 + 2 = 24 unspent
  EXPECT_EQ(effects.scenes, (std::vector<std::string>{"EndOfGame"}));
}
