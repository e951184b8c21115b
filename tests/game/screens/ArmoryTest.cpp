// The armory: which boxes a level offers, buying with points (and without), the bars with the
// free first sword level, the full-upgrade achievements and the box's own full animation, the
// ways out, and the development keys.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/campaign/ArmoryMenu.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "game/screens/campaign/PopEffect.h"
#include "game/shop/NotEnoughPanel.h"
#include "game/services/GameStartup.h"
#include "game/units/MinerClasses.h"
#include "game/units/RigSkeleton.h"
#include "game/units/UnitContent.h"
#include "tests/game/screens/CampaignScreensWorld.h"

namespace veloria::testing {
namespace {

// Opens the armory on a stored campaign slot and works it as a player would: Buy goes through the
// menu's selection, and the results are read from the boxes, bars and texts of the scene, from
// CampaignData, and from services, which records sounds, achievements and requested scenes. A test
// must store its slot before Open, because the scene is built from the campaign state of that
// moment.
class ArmoryTest : public CampaignScreensWorld {
 protected:
  ArmoryMenu& Open() {
    OpenScene("Armory");
    return Find<ArmoryMenu>();
  }
  engine::SceneObject& Box(const std::string& key) {
    // Each box is named after its upgrade key, so the same key serves to buy an upgrade and to
    // find its box. EXPECT is used because ASSERT can't stand in a function that returns a value.
    engine::SceneObject* o = world->FindPath("Armory/Upgrades/" + key);
    EXPECT_NE(o, nullptr) << key;
    return *o;
  }
  float Fill(const std::string& key) { return Box(key).FindPath("Bar/Fill")->GetComponent<engine::Image>()->fillAmount(); }
  // Takes the parents into account, unlike the activeSelf checks on the boxes, which read only the
  // object's own flag.
  bool Shown(const std::string& path) { return world->FindPath(path)->activeInHierarchy(); }
  // Upgrade acts on the selected box, so the selection comes first. The frame afterwards lets the
  // scene take up the change before a test reads it.
  void Buy(ArmoryMenu& menu, const std::string& key) {
    menu.SelectUpgrade(key);
    menu.Upgrade();
    Frame();
  }
};

TEST_F(ArmoryTest, TheLevelDecidesWhichBoxesAreOffered) {
  StoreSlot(0, 5);
  Open();
  for (const char* offered : {"miner_bag", "castle_archer", "fletchan_arrow", "bladekin_sword", "hoplan_shield"})
    EXPECT_TRUE(Box(offered).activeSelf()) << offered;
  // Locked boxes are still in the scene, only switched off, so Box can find them.
  for (const char* locked : {"hexmar_summon", "hexmar_stun", "giant_health"})
    EXPECT_FALSE(Box(locked).activeSelf()) << locked;
}

TEST_F(ArmoryTest, BuyingSpendsAPointAndFillsTheBarTheFreeSwordLevelNotCounted) {
  StoreSlot(0, 3, 0, 0, 2);
  // The step goes through NextLevel because that is what gives the free sword level and the two
  // extra points.
  CampaignData::NextLevel();  // level 4: the free sword level, points 2 + 2
  ArmoryMenu& menu = Open();
  EXPECT_EQ(CampaignData::GetUpgradeLevel(CampaignData::U_BLADEKIN_SWORD), 1);
  EXPECT_FLOAT_EQ(Fill("bladekin_sword"), 0);
  Buy(menu, CampaignData::U_BLADEKIN_SWORD);
  // The bar counts bought levels out of three. The sword is now at level 2, one of them free, so
  // it shows (2 - 1) / 3; the miner bag has no free level and shows 1 / 3 after its first buy.
  EXPECT_NEAR(Fill("bladekin_sword"), 1.0f / 3, 1e-6f);
  EXPECT_EQ(world->FindPath("Armory/Points/Value")->GetComponent<engine::Text>()->text(), "3");
  Buy(menu, CampaignData::U_MINER_BAG);
  EXPECT_NEAR(Fill("miner_bag"), 1.0f / 3, 1e-6f);
  EXPECT_TRUE(services.Played("ArmoryUpgrade"));
  // The buy is in the store.
  CampaignData::Load();
  // Read after a fresh Load: 4 points less two buys.
  EXPECT_EQ(CampaignData::upgradePoints, 2);
  EXPECT_EQ(CampaignData::GetUpgradeLevel(CampaignData::U_MINER_BAG), 1);
}

TEST_F(ArmoryTest, WithoutPointsBuyingFailsWithTheNoticeAndReadyGoesStraightOn) {
  StoreSlot(0, 2, 0, 0, 0);
  ArmoryMenu& menu = Open();
  Buy(menu, CampaignData::U_MINER_BAG);
  EXPECT_TRUE(services.Played("Error"));
  EXPECT_TRUE(Shown("Armory/NotEnough"));
  EXPECT_FLOAT_EQ(Fill("miner_bag"), 0);
  // With no points left there is nothing to ask about, so the map is requested at once, unlike in
  // ReadyWithPointsLeftAsksFirst.
  menu.ReadyButton();
  ASSERT_FALSE(services.scenes.empty());
  EXPECT_EQ(services.scenes.back(), "Map");
}

// The notice holds the clock while it shows and gives back the pace it found; the free-gold
// video it could offer does not exist here, so asking says so and grants nothing.
TEST_F(ArmoryTest, TheNotEnoughPanelHoldsTheClockUntilOkAndItsVideoGrantsNothing) {
  StoreSlot(0, 2, 0, 0, 0);
  ArmoryMenu& menu = Open();
  // Deliberately not 1: a panel that simply set the normal pace on closing would pass with 1 but
  // fails with 0.5.
  engine::Clock::SetScale(0.5f);
  Buy(menu, CampaignData::U_MINER_BAG);
  ASSERT_TRUE(Shown("Armory/NotEnough"));
  EXPECT_EQ(engine::Clock::Scale(), 0);
  auto* panel = world->FindPath("Armory/NotEnough")->GetComponent<NotEnoughPanel>();
  ASSERT_NE(panel, nullptr);
  panel->GetGold();
  EXPECT_EQ(world->FindPath("Armory/NotEnough/Plate/Message")->GetComponent<engine::Text>()->text(),
            "Videos are not available");
  EXPECT_EQ(CampaignData::upgradePoints, 0);
  world->FindPath("Armory/NotEnough/Plate/Ok")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(Shown("Armory/NotEnough"));
  EXPECT_FLOAT_EQ(engine::Clock::Scale(), 0.5f);
  // The scale is global and would outlast this test's world.
  engine::Clock::SetScale(1);
}

TEST_F(ArmoryTest, ReadyWithPointsLeftAsksFirst) {
  StoreSlot(0, 2, 0, 0, 1);
  ArmoryMenu& menu = Open();
  EXPECT_FALSE(Shown("Armory/PointsLeft"));
  menu.ReadyButton();
  EXPECT_TRUE(services.scenes.empty());
  EXPECT_TRUE(Shown("Armory/PointsLeft"));
}

TEST_F(ArmoryTest, TheLastGiantLevelUnlocksItsAchievementAndOnlyThatBoxCelebrates) {
  StoreSlot(0, 10, 0, 0, 5);
  // Five points go into two giant levels and all three bag levels. The bag is full before the menu
  // opens and the giant is one level short, so a single point is enough for the buy below.
  CampaignData::Upgrade(CampaignData::U_GIANT_HEALTH, nullptr);
  CampaignData::Upgrade(CampaignData::U_GIANT_HEALTH, nullptr);
  for (int i = 0; i < 3; ++i) CampaignData::Upgrade(CampaignData::U_MINER_BAG, nullptr);
  CampaignData::upgradePoints = 1;
  CampaignData::Save();
  ArmoryMenu& menu = Open();
  // A box full before this visit shows its mark without the animation.
  auto* bagMax = Box("miner_bag").FindChild("Max");
  EXPECT_TRUE(bagMax->activeSelf());
  EXPECT_FALSE(bagMax->GetComponent<PopEffect>()->IsPlaying());
  Buy(menu, CampaignData::U_GIANT_HEALTH);
  EXPECT_TRUE(services.Played("ArmoryUpgradeMax"));
  EXPECT_EQ(std::count(services.achievements.begin(), services.achievements.end(), "FULL_GIANT"), 1);
  // The bag was filled outside the menu, so being full when the armory opens must not report its
  // achievement.
  EXPECT_EQ(std::count(services.achievements.begin(), services.achievements.end(), "FULL_MINER"), 0);
  auto* giantMax = Box("giant_health").FindChild("Max");
  EXPECT_TRUE(giantMax->activeSelf());
  EXPECT_FALSE(Box("giant_health").FindChild("Plus")->activeSelf());
  EXPECT_TRUE(giantMax->GetComponent<PopEffect>()->IsPlaying());
  EXPECT_FALSE(bagMax->GetComponent<PopEffect>()->IsPlaying());
}

TEST_F(ArmoryTest, BackAfterABattleGoesToTheMapNeverIntoTheBattleAgain) {
  struct Case {
    std::string previous;
    int slot;
    std::string expected;
  };
  // After a battle the slot decides the way back: the map for a campaign, or the tournament or
  // endless screen for their own slots. Without a previous scene the main menu is the fallback.
  const Case cases[] = {
      {"Game", 0, "Map"},
      {"Game", CampaignData::TOURNAMENT_SAVE_SLOT, "Tournament"},
      {"Game", CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT, "EndlessRotlingsPlay"},
      {"Map", 0, "Map"},
      {"", 0, "MainMenu"},
  };
  StoreSlot(0, 3);
  ArmoryMenu& menu = Open();
  for (const Case& c : cases) {
    // The slot and the previous scene change while one menu stays open, which works because
    // BackButton looks at them when it is pressed. The list is cleared so that each case has to
    // request exactly one scene.
    CampaignData::saveSlotIndex = c.slot;
    services.previous = c.previous;
    services.scenes.clear();
    menu.BackButton();
    ASSERT_EQ(services.scenes.size(), 1u);
    EXPECT_EQ(services.scenes[0], c.expected) << c.previous << " slot " << c.slot;
  }
}

TEST_F(ArmoryTest, DevelopmentKeysActOnlyInADebugRunAndEscapeLeavesForTheMap) {
  StoreSlot(0, 3, 0, 0, 4);
  Open();
  // With the flag off, R would show as level 1 and N as a higher level if either key acted. Each
  // press is followed by a frame, in which the menu handles it.
  Press("R");
  Frame();
  Press("N");
  Frame();
  EXPECT_EQ(CampaignData::level, 3);
  EXPECT_EQ(CampaignData::upgradePoints, 4);
  UserInterface::debugCommandsEnabled = true;
  Press("N");
  Frame();
  EXPECT_EQ(CampaignData::level, 4);
  EXPECT_TRUE(Box("bladekin_sword").activeSelf());
  Press("R");
  Frame();
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_FALSE(Box("fletchan_arrow").activeSelf());
  Press("Escape");
  Frame();
  ASSERT_FALSE(services.scenes.empty());
  EXPECT_EQ(services.scenes.back(), "Map");
}

}  // namespace
}  // namespace veloria::testing

namespace veloria::testing {
namespace {

// The figures need the real soldier templates: their rules say what each level looks like.
class ArmoryFiguresTest : public CampaignScreensWorld {
 protected:
  // The base class has to come first, since the last line needs its world. That line then points
  // the world at this fixture's own registries, which hold the soldier templates and the armory
  // scene.
  void SetUp() override {
    CampaignScreensWorld::SetUp();
    RegisterGameClasses();
    RegisterSkirmishTemplates(templates);
    LoadUnitContent(templates);
    scenes.Register("Armory", BuildArmoryScene);
    world->UseRegistries(scenes, templates);
  }
  RigSkeleton& Figure(const std::string& name) {
    engine::SceneObject* o = world->FindByName(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<RigSkeleton>();
  }
  engine::TemplateRegistry templates;
  engine::SceneRegistry scenes;
};

TEST_F(ArmoryFiguresTest, TheFiguresWearWhatWasBoughtAndJoinAsTheCampaignReachesThem) {
  StoreSlot(0, 3, 0, 0, 0);
  // NextLevel gives the sword its free level, and two buys raise it to 3. The box is selected
  // once, as the selection holds between the two Upgrade calls.
  CampaignData::upgradePoints = 3;
  CampaignData::NextLevel();  // level 4: the free first sword level
  OpenScene("Armory");
  ArmoryMenu& menu = Find<ArmoryMenu>();
  RigSkeleton& bladekin = Figure("FigureBladekin");
  // Taken at level 1, after the scene has dressed the figure, so a difference later comes from the
  // buys.
  const std::string before = bladekin.Attachment(Unit::SLOT_WEAPON);
  menu.SelectUpgrade(CampaignData::U_BLADEKIN_SWORD);
  menu.Upgrade();
  menu.Upgrade();
  Frame();
  EXPECT_EQ(CampaignData::GetUpgradeLevel(CampaignData::U_BLADEKIN_SWORD), 3);
  EXPECT_NE(bladekin.Attachment(Unit::SLOT_WEAPON), before);
  EXPECT_TRUE(world->FindByName("FigureArcher", true)->activeSelf());
  EXPECT_FALSE(world->FindByName("FigureHoplan", true)->activeSelf());
  EXPECT_FALSE(world->FindByName("FigureGiant", true)->activeSelf());
}

}  // namespace
}  // namespace veloria::testing
