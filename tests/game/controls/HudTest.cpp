// The battle HUD: read-outs, the build buttons a level allows with their prices, builds only
// at a time scale of exactly 1, the queue count and timer of each button, cancelling with the
// refund, the stance toggles, the shortage feedback, the speed control and the pause menu.
#include "tests/game/controls/ControlsTestWorld.h"

#include "engine/audio/AudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/controls/HudBuilder.h"
#include "game/controls/HudUnitButton.h"
#include "game/progress/SoundSettingsData.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// The helpers find widgets by scene path, as a tap does through ScreenOfPath, so a renamed or
// moved widget shows up here. The name passed to BuildButton must be that of a child under
// BUILD_BUTTONS, because the result is used at once.
class HudTest : public ControlsWorld {
 protected:
  engine::Button& BuildButton(const char* name) {
    return *world->FindPath(std::string(HudPaths::BUILD_BUTTONS) + "/" + name)->GetComponent<engine::Button>();
  }
  HudUnitButton& Queue(const char* name) { return *BuildButton(name).GetComponent<HudUnitButton>(); }
  // A missing object or text comes back as a marker string, so a failed comparison prints the path
  // instead of stopping on a null pointer.
  std::string TextOf(const std::string& path) {
    engine::SceneObject* o = world->FindPath(path);
    if (!o) return "<no " + path + ">";
    auto* t = o->GetComponent<engine::Text>();
    return t ? t->text() : "<no text>";
  }
  // Counts matches in the whole hook log, so a result is a running total and not the number since
  // the last check.
  int Sounds(const std::string& name) const {
    return static_cast<int>(std::count(hooks.sounds.begin(), hooks.sounds.end(), name));
  }
};

}  // namespace

TEST_F(HudTest, ReadoutsShowGoldAndPopulationOverTheLimit) {
  StartBattle("Level3");
  game->friendlyTeam->gold = 1234;
  game->friendlyTeam->population = 7;
  Frames(3);
  EXPECT_EQ(TextOf(HudPaths::GOLD), "1234");
  EXPECT_EQ(TextOf(HudPaths::POPULATION), "7/40");
  // The limit is an argument here; 30 instead of the level's 40 shows that the text uses what it
  // is given.
  EXPECT_EQ(Hud::PopulationText(7, 30), "7/30");
}

TEST_F(HudTest, OnlyTheLevelsTypesHaveButtonsWithTheirPrices) {
  StartBattle("Level3");  // miner, Bladekin, archer
  struct Case {
    const char* button;
    bool shown;
    const char* price;
  };
  // The price is compared only for shown buttons, so the empty strings in the hidden rows are
  // never read.
  const Case cases[] = {{"Miner", true, "150"}, {"Bladekin", true, "125"}, {"Archer", true, "200"},
                        {"Hoplan", false, ""},  {"Hexmar", false, ""},     {"Giant", false, ""}};
  for (const Case& c : cases) {
    engine::Button& b = BuildButton(c.button);
    EXPECT_EQ(b.object().activeSelf(), c.shown) << c.button;
    EXPECT_EQ(b.interactable(), c.shown) << c.button;
    if (c.shown) {
      EXPECT_EQ(TextOf(std::string(HudPaths::BUILD_BUTTONS) + "/" + c.button + "/Cost"), c.price);
    }
  }
  // A type without a button (SALVEL) adds none; a missing one (HEXMAR) shows none.
  Level::instance->friendlyTeam.unitTypes = {Unit::SALVEL, Unit::HOPLAN};
  // The list was replaced after the HUD had set up its row, so the row has to be refreshed by
  // hand. Miner was visible before, which proves that a refresh hides buttons as well as showing
  // them.
  hud->UpdateHudForLockedUnits();
  EXPECT_TRUE(BuildButton("Hoplan").object().activeSelf());
  EXPECT_FALSE(BuildButton("Miner").object().activeSelf());
  EXPECT_FALSE(BuildButton("Hexmar").object().activeSelf());
}

TEST_F(HudTest, GiantPriceIsDiscountedForTheTournamentGiantAvatar) {
  StartBattle("Level3");
  // The avatar alone changes nothing: the price stays 400 until the tournament slot is chosen,
  // then drops to 300. The miner still costs 150 with both conditions met, so the discount belongs
  // to the giant.
  hooks.hasGiantAvatar = true;
  EXPECT_EQ(Hud::PriceText(Unit::GIANT), "400");  // not in a tournament
  CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
  EXPECT_EQ(Hud::PriceText(Unit::GIANT), "300");
  EXPECT_EQ(Hud::PriceText(Unit::MINER), "150");
}

TEST_F(HudTest, BuildsAreRefusedUnlessTheTimeScaleIsExactlyOne) {
  StartBattle("Level3");
  // Ample gold rules out a shortage, so a refused build can only come from the time scale. The
  // values lie at zero, below one and above one.
  game->friendlyTeam->gold = 5000;
  for (float scale : {0.0f, 0.5f, 2.0f}) {
    world->clock().SetTimeScale(scale);
    hud->BuildMiner();
    EXPECT_TRUE(game->friendlyTeam->buildQueue.empty()) << scale;
  }
  // The time scale is checked before the click sounds. A shortage is found later, so that case
  // does click, as the next test shows.
  EXPECT_EQ(Sounds("UnitCreate"), 0) << "no click either";
  world->clock().SetTimeScale(1);
  // Speed and time scale are separate clock settings: at speed 4 the scale is still 1, so this
  // build is accepted.
  world->clock().SetSpeed(4);  // the speed control is not a time scale
  hud->BuildMiner();
  EXPECT_EQ(game->friendlyTeam->buildQueue.size(), 1u);
  EXPECT_EQ(Sounds("UnitCreate"), 1);
}

TEST_F(HudTest, BuildWithoutGoldClicksAndFlashesTheGoldAndShowsTheNotice) {
  StartBattle("Level3");
  // An archer costs 200, so 10 gold cannot pay for it. The tap goes through the real button, which
  // covers the click sound, the error sound and the notice in one path.
  game->friendlyTeam->gold = 10;
  TapScreen(ScreenOfPath(std::string(HudPaths::BUILD_BUTTONS) + "/Archer"));
  EXPECT_TRUE(game->friendlyTeam->buildQueue.empty());
  EXPECT_EQ(Sounds("UnitCreate"), 1);
  EXPECT_EQ(Sounds("Error"), 1);
  Frame();
  // Just the green channel is tested, which is enough to tell the flash from the normal colour
  // without fixing the exact shade.
  EXPECT_LT(hud->gold->color.g, 0.5f) << "the gold read-out flashes";
  EXPECT_TRUE(hud->notEnoughNotice->activeSelf());
  EXPECT_EQ(hud->notEnoughText->text(), "Insufficient gold! Get gold for free!");
}

TEST_F(HudTest, QueueShowsCountAndTheTimerOfTheHeadEntryOnly) {
  StartBattle("Level3");
  game->friendlyTeam->gold = 5000;
  // The order matters: the Bladekin becomes the head of the queue and the three archers wait
  // behind it.
  hud->BuildBladekin();
  for (int i = 0; i < 3; ++i) hud->BuildArcher();
  Frame();
  HudUnitButton& archer = Queue("Archer");
  HudUnitButton& blade = Queue("Bladekin");
  EXPECT_TRUE(archer.queueCount->object().activeSelf());
  EXPECT_EQ(archer.queueCount->text(), "3");
  EXPECT_FLOAT_EQ(archer.buildTimer->fillAmount(), 1) << "not at the head: a full timer";
  EXPECT_TRUE(archer.cancelButton->object().activeSelf());
  EXPECT_EQ(blade.queueCount->text(), "1");
  // At 60 frames a second this is half a second of the 5 s build, so the fill must lie strictly
  // between empty and full.
  Frames(30);
  EXPECT_LT(blade.buildTimer->fillAmount(), 1);
  EXPECT_GT(blade.buildTimer->fillAmount(), 0);
  // The counter tells a skipped write from one that sets the same text again, which the text
  // itself could not show.
  const int writes = archer.queueCountWrites;
  Frames(10);
  EXPECT_EQ(archer.queueCountWrites, writes) << "the count is rewritten only when it changes";
  // Run the Bladekin out (5 s): the first archer's timer starts to empty.
  Frames(312);
  EXPECT_FALSE(blade.queueCount->object().activeSelf());
  // The count is still 3 although the first archer is under way: an entry stays in the queue while
  // it is being built. By now 353 frames, about 5.9 s, have passed since the orders.
  EXPECT_EQ(archer.queueCount->text(), "3");
  EXPECT_LT(archer.buildTimer->fillAmount(), 1);
}

TEST_F(HudTest, CancelTakesBackTheNewestOfItsTypeAndRefundsIt) {
  StartBattle("Level3");
  game->friendlyTeam->gold = 1000;
  hud->BuildMiner();
  hud->BuildArcher();
  hud->BuildArcher();
  Frame();
  // Units are paid for when queued, not when finished: 1000 - 150 - 2 * 200 leaves 450. The cancel
  // below gives back one full archer price, which makes 650, and leaves the miner and one archer.
  EXPECT_EQ(game->friendlyTeam->gold, 1000 - 150 - 400);
  TapScreen(ScreenOfPath(std::string(HudPaths::BUILD_BUTTONS) + "/Archer/Cancel"));
  EXPECT_EQ(game->friendlyTeam->gold, 1000 - 150 - 200);
  EXPECT_EQ(game->friendlyTeam->buildQueue.size(), 2u);
  EXPECT_EQ(Sounds("UnitBuild-Cancel"), 1);
  Frame();
  EXPECT_EQ(Queue("Archer").queueCount->text(), "1");
}

TEST_F(HudTest, StanceTogglesOrderTheArmyAndShortcutsTapThem) {
  StartBattle("Level3");
  EXPECT_TRUE(hud->defendButton->isOn());
  TapScreen(ScreenOfPath(std::string(HudPaths::STANCES) + "/Attack"));
  EXPECT_EQ(game->friendlyTeam->stance, Team::ATTACK);
  // The stance toggles exclude one another, so turning one on must turn the former one off.
  EXPECT_TRUE(hud->attackButton->isOn());
  EXPECT_FALSE(hud->defendButton->isOn());
  Key("R", true);  // garrison
  Frame();
  Key("R", false);
  Frame();
  EXPECT_EQ(game->friendlyTeam->stance, Team::GARRISON);
  Key("T", true);
  Frame();
  EXPECT_EQ(game->friendlyTeam->stance, Team::DEFEND);
  // Build shortcuts press their buttons; a hidden button's key does nothing.
  game->friendlyTeam->gold = 5000;
  // Both keys go down before the same frame and there is gold for either unit, so a queue of one
  // shows that the hidden Hoplan button ignored its key.
  Key("Z", true);
  Key("V", true);  // Hoplan: not on this level
  Frame();
  ASSERT_EQ(game->friendlyTeam->buildQueue.size(), 1u);
  EXPECT_EQ(game->friendlyTeam->buildQueue[0].type, Unit::MINER);
}

TEST_F(HudTest, SpeedControlCyclesOneTwoFourByKeyAndButton) {
  StartBattle("Level3");
  EXPECT_EQ(world->clock().speed(), 1);
  TapScreen(ScreenOfPath("Hud/HudCanvas/TopBar/Speed"));
  EXPECT_EQ(world->clock().speed(), 2);
  // The key carries on from the 2 the button set, so both step the same cycle; the last press
  // wraps from 4 back to 1.
  Key("P", true);
  Frame();
  Key("P", false);
  Frame();
  EXPECT_EQ(world->clock().speed(), 4);
  // The escape is the UTF-8 form of the multiplication sign.
  EXPECT_EQ(TextOf("Hud/HudCanvas/TopBar/Speed/Value"), "4\xC3\x97");
  // Four times the steps, each of the same length.
  const uint64_t steps = world->clock().physicsStepCount();
  Frames(60);
  // 60 frames are one second, or 4 s of game time at speed 4; 200 steps mean 50 per game second.
  // The margin of 2 allows for a step falling just inside or outside the window.
  EXPECT_NEAR(static_cast<double>(world->clock().physicsStepCount() - steps), 200, 2);
  Key("P", true);
  Frame();
  EXPECT_EQ(world->clock().speed(), 1);
}

TEST_F(HudTest, PauseMenuStopsTheClockAndResumes) {
  StartBattle("Level3");
  TapScreen(ScreenOfPath("Hud/HudCanvas/TopBar/Pause"));
  EXPECT_TRUE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  EXPECT_EQ(world->clock().timeScale(), 0);
  const double t = world->clock().time();
  Frames(10);
  // Exact equality is meant: at time scale 0 game time must not creep at all. The Resume tap below
  // must therefore work without the game clock.
  EXPECT_EQ(world->clock().time(), t);
  TapScreen(ScreenOfPath("Hud/HudCanvas/PauseMenu/Plate/Resume"));
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  EXPECT_EQ(world->clock().timeScale(), 1);
  // Restart loads the battle scene again.
  scenes.Register("Game", [](engine::World& w) {
    BuildBattleScene(w);
    InstallBattleControls(w);
  });
  TapScreen(ScreenOfPath("Hud/HudCanvas/TopBar/Pause"));
  TapScreen(ScreenOfPath("Hud/HudCanvas/PauseMenu/Plate/Restart"));
  Frames(2);
  EXPECT_EQ(world->activeSceneName(), "Game");
  EXPECT_EQ(hooks.Count("ReleaseUnusedAssets"), 2) << "a second battle started";
  // The hud member still refers to the first battle, as the scene builder does not update it; the
  // new HUD is reached through the static instance.
  EXPECT_NE(Hud::instance, nullptr);
  EXPECT_FALSE(Hud::instance->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
}

// The pause menu's switches show what is stored, and tapping one moves the mixer.
TEST_F(HudTest, PauseMenuSwitchesShowTheStoredSoundSettingsAndMoveTheMixer) {
  StartBattle("Level3");
  struct Case { int music, effects; } cases[] = {{0, 0}, {1, 0}, {0, 1}};
  for (const Case& c : cases) {
    engine::Store::Instance().SetInt(SoundSettingsData::MUSIC_KEY, c.music);
    engine::Store::Instance().SetInt(SoundSettingsData::EFFECTS_KEY, c.effects);
    // The values were written straight to the store, so the settings class must drop what it holds
    // before the menu opens and reads them.
    SoundSettingsData::ResetStaticState();  // as stored by an earlier run
    TapScreen(ScreenOfPath("Hud/HudCanvas/TopBar/Pause"));
    ASSERT_TRUE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
    auto toggle = [&](const char* name) {
      return world->FindPath(std::string(HudPaths::PAUSE_MENU) + "/Plate/" + name)->GetComponent<engine::Toggle>();
    };
    EXPECT_EQ(toggle("Music")->isOn(), c.music == 1) << c.music << c.effects;
    EXPECT_EQ(toggle("Sound")->isOn(), c.effects == 1) << c.music << c.effects;
    TapScreen(ScreenOfPath(std::string(HudPaths::PAUSE_MENU) + "/Plate/Sound"));
    // One tap flips the stored value: 1 becomes off, 0 becomes on. The mixer must then be at the
    // snapshot that the changed settings name.
    EXPECT_EQ(SoundSettingsData::IsSoundEnabled(), c.effects != 1);
    EXPECT_EQ(engine::AudioDevice::Instance().mixer().currentSnapshot(), SoundSettingsData::GetAudioMixerSnapshotName());
    // The menu must be closed before the next case, which opens it again with the Pause button.
    TapScreen(ScreenOfPath(std::string(HudPaths::PAUSE_MENU) + "/Plate/Resume"));
  }
  // Settings and audio device are shared by the whole process, so they are put back for the tests
  // that follow.
  SoundSettingsData::ResetStaticState();
  engine::AudioDevice::Instance().Reset();
}

TEST_F(HudTest, WinAndDefeatShowTheirScreens) {
  StartBattle("Level3");
  game->Lose();
  // 210 frames, or 3.5 s, pass between the defeat and the check for its screen.
  Frames(210);
  EXPECT_TRUE(hud->IsPanelShown(BattleHud::Panel::DEFEAT_SCREEN));
  // This also requires the screen's parents to be active, which the panel flag alone would not
  // show.
  EXPECT_TRUE(hud->defeatScreen->activeInHierarchy());
  EXPECT_FALSE(world->FindPath(HudPaths::BUILD_BUTTONS)->activeSelf()) << "the HUD gives way to the screen";
}

TEST_F(HudTest, PauseMenuGivesBackTheClockItFoundAndWorksByKeyboard) {
  StartBattle("Level3", false);
  // Behind the start scroll the clock is held at 0; a pause over it must not start the battle.
  ASSERT_EQ(world->clock().timeScale(), 0);
  hud->SetPanelShown(BattleHud::Panel::PAUSE_MENU, true);
  Frame();
  hud->SetPanelShown(BattleHud::Panel::PAUSE_MENU, false);
  Frame();
  // Closing the pause menu restores the scale it found, here 0, and not a fixed 1. Only closing
  // the scroll starts the clock.
  EXPECT_EQ(world->clock().timeScale(), 0);
  game->hud->startOfGameScroll->Close();
  Frame();
  ASSERT_EQ(world->clock().timeScale(), 1);
  // Press and release fall in separate frames, so the HUD sees a full key stroke.
  auto press = [&](const char* key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  };
  press("Escape");
  ASSERT_TRUE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  // The HUD's own keys stay shortcuts; inside the pause menu Tab and Enter walk its buttons.
  press("Tab");
  // One Tab followed by Return closes the menu, so the first button Tab reaches is one that
  // resumes.
  press("Return");
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  EXPECT_EQ(world->clock().timeScale(), 1);
}

namespace {

// The defeat screen says how to do better, and a keyboard player answers it with Enter
// (again) or Escape (leave).
TEST_F(HudTest, DefeatScreenGivesTheLevelsTipAndAnswersTheKeys) {
  StartBattle("Level3");
  game->Lose();
  Frames(210);
  ASSERT_NE(Level::instance, nullptr);
  // With an empty tip the comparison below would prove nothing, so the level must have one. The
  // tip is passed through Services::Text because the screen shows the localized text, not the
  // stored string.
  ASSERT_FALSE(Level::instance->tip.empty());
  EXPECT_EQ(TextOf(std::string(HudPaths::CANVAS) + "/DefeatScreen/Plate/Tip"), Services::Text(Level::instance->tip));
  Key("Escape", true);
  Frame();
  Key("Escape", false);
  Frame();
  ASSERT_FALSE(hooks.scenes.empty());
  EXPECT_EQ(hooks.scenes.back(), "Map");
}

}  // namespace
