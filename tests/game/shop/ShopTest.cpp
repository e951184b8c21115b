// The shop scene built from content: the card rows, buying at and below the price, the way
// back by the mode, the welcome gift once and the desktop's missing videos.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/shop/OfferWall.h"
#include "game/shop/Shop.h"

namespace veloria::testing {
namespace {

using Item = ShopData::Item;

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store comes first, so the data reset and loaded below starts from an empty installation.
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    ShopData::ResetStaticState();
    ShopData::SetResourcePath(std::string(VELORIA_CONTENT_DIR) + "/shop/ShopData.json");
    CampaignData::ResetStaticState();
    engine::Localization::Load();
  }
  void TearDown() override {
    // The world goes first, so its components are destroyed while the store and the shop data are
    // still in place.
    world.reset();
    engine::Store::SetInstance(nullptr);
    ShopData::ResetStaticState();
    ShopData::SetResourcePath("");
    CampaignData::ResetStaticState();
  }
  // Builds a new world over the same store, so a second call in one test is a second visit by the
  // same player. It destroys the world before it, and pointers into that one must not be used
  // again.
  Shop& Open() {
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    Shop::Build(*world);
    world->Frame(1.0 / 60);
    Shop* shop = world->FindComponent<Shop>();
    // Not ASSERT_NE, because the fatal checks can only be used in functions that return void.
    EXPECT_NE(shop, nullptr);
    return *shop;
  }
  // The true makes the search include inactive objects. On a second visit the message exists but
  // is hidden, and the test needs to find it.
  WelcomeToTheShopMessage* Welcome() const { return world->FindComponent<WelcomeToTheShopMessage>(true); }
  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  std::unique_ptr<engine::World> world;
};

TEST(ShopRows, NineCardsFillTwoThreeAndFour) {
  // The spare cards go to the lower rows: cards 0 and 1 in row 0, 2 to 4 in row 1 and 5 to 8 in
  // row 2.
  const int expected[9] = {0, 0, 1, 1, 1, 2, 2, 2, 2};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Shop::RowOf(k, 9, 3), expected[k]) << k;
  // With no cards there is nothing to divide into rows, and the answer must still be row 0.
  EXPECT_EQ(Shop::RowOf(0, 0, 3), 0);
}

TEST(ShopBack, AfterABattleTheWayLeadsToTheModesScreenNeverBackIntoTheBattle) {
  // Only "Game" depends on the save slot. "Armory" leads back to itself, while an empty name and
  // the shop itself lead to the main menu, so Back cannot loop into the shop.
  struct Case { int slot; const char* previous; const char* to; } cases[] = {
      {0, "Game", "Map"},
      {CampaignData::TOURNAMENT_SAVE_SLOT, "Game", "Tournament"},
      {CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT, "Game", "EndlessRotlingsPlay"},
      {0, "Armory", "Armory"},
      {0, "", "MainMenu"},
      {0, "Shop", "MainMenu"},
  };
  for (const auto& c : cases) {
    CampaignData::saveSlotIndex = c.slot;
    EXPECT_EQ(Shop::BackScene(c.previous), c.to) << c.previous << " slot " << c.slot;
  }
  CampaignData::ResetStaticState();
}

TEST_F(ShopTest, BuyingAtThePriceLeavesNothingAndBelowItOpensTheGetGemsPanel) {
  ShopData::GiveGems(40, false);
  Shop& shop = Open();
  shop.SelectItem("BLADEKIN_RAGE");  // 40 gems
  EXPECT_TRUE(shop.itemToButtons.at(Item::BLADEKIN_RAGE)->selectedImage->activeSelf());
  EXPECT_FALSE(shop.itemToButtons.at(Item::FLETCHAN_RAIN)->selectedImage->activeSelf());
  // The first purchase takes 40 of 40 gems, so a price equal to the purse is allowed. The second
  // finds 0 gems, leaves the item count at 1 and opens the panel instead.
  shop.BuyItem();
  EXPECT_EQ(ShopData::GetGems(), 0);
  EXPECT_EQ(ShopData::GetItemCount(Item::BLADEKIN_RAGE), 1);
  EXPECT_FALSE(shop.getGemPanel->IsShown());
  shop.BuyItem();
  EXPECT_EQ(ShopData::GetItemCount(Item::BLADEKIN_RAGE), 1);
  EXPECT_TRUE(shop.getGemPanel->IsShown());
  // No videos on the desktop: the control is hidden and asking anyway grants nothing.
  EXPECT_FALSE(shop.getGemPanel->videoButton->activeSelf());
  shop.getGemPanel->GetGems();
  EXPECT_EQ(ShopData::GetGems(), 0);
  EXPECT_EQ(shop.getGemPanel->message->text(), "Videos are not available");
}

TEST_F(ShopTest, TheWelcomeGiftIsGivenOncePerInstallation) {
  Open();
  WelcomeToTheShopMessage* welcome = Welcome();
  ASSERT_NE(welcome, nullptr);
  EXPECT_TRUE(welcome->object().activeSelf());
  // Called twice on purpose: the gems must equal one GIFT, and the mark in the store must be set.
  welcome->GiveGems();
  welcome->GiveGems();
  EXPECT_EQ(ShopData::GetGems(), WelcomeToTheShopMessage::GIFT);
  EXPECT_EQ(engine::Store::Instance().GetInt(WelcomeToTheShopMessage::STORE_KEY), 1);
  // Its steps run on real time, so they go on over a battle whose clock the shop has stopped.
  engine::Clock::SetScale(0);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.0 / 60);
  };
  // 40 frames at 1/60 are about 0.67 s, by which time the gems message must be showing. The 250
  // after that bring the total to about 4.8 s, when the whole message must be gone.
  frames(40);
  EXPECT_TRUE(welcome->object().activeSelf());
  EXPECT_TRUE(welcome->hereAreSomeGemsMessage->activeSelf());
  frames(250);
  EXPECT_FALSE(welcome->object().activeSelf());
  engine::Clock::SetScale(1);
  // The first world is destroyed here, so welcome no longer points to anything and the message is
  // looked up again.
  Open();
  ASSERT_NE(Welcome(), nullptr);
  EXPECT_FALSE(Welcome()->object().activeSelf()) << "a second visit";
  Welcome()->GiveGems();
  EXPECT_EQ(ShopData::GetGems(), WelcomeToTheShopMessage::GIFT);
}


// The wall from the shop's Offers button, dealt over several openings: three cards, exactly one
// holding gems (the rest items), a turned card reads its count with "x", turning grants
// nothing, and Close takes the wall away.
TEST_F(ShopTest, TheOfferWallDealsOneGemCardRevealsCountsGrantsNothingAndCloses) {
  Shop& shop = Open();
  engine::SceneObject& root = shop.object();
  // The deal differs between openings, so one good deal would prove little; the rule is checked on
  // eight in a row.
  for (int opening = 0; opening < 8; ++opening) {
    SCOPED_TRACE(opening);
    root.FindChild("Offers")->GetComponent<engine::Button>()->Press();
    world->Frame(1.0 / 60);
    OfferWall* wall = world->FindComponent<OfferWall>();
    ASSERT_NE(wall, nullptr);
    // Fatal, because the checks that follow rely on there being three cards to count and turn.
    ASSERT_EQ(wall->offerCards.size(), 3u);
    int gemCards = 0;
    for (OfferCard* card : wall->offerCards) {
      ASSERT_TRUE(card->offer.has_value());
      if (card->offer->type == ShopData::OfferType::GEMS) ++gemCards;
    }
    EXPECT_EQ(gemCards, 1);
    // The panel must be hidden before a card is turned and showing once all three are.
    EXPECT_FALSE(wall->offerPanel->activeSelf());
    for (OfferCard* card : wall->offerCards) {
      card->Reveal();
      // The text is built from the dealt number, whatever it is: a count of 3 must read "3x".
      EXPECT_EQ(card->description->text(), std::to_string(card->offer->num) + "x");
      EXPECT_TRUE(card->postReveal->activeSelf());
      EXPECT_FALSE(card->preReveal->activeSelf());
    }
    EXPECT_TRUE(wall->offerPanel->activeSelf());
    EXPECT_EQ(ShopData::GetGems(), 0);
    // Goes through every item in the shop's data, so a card that handed over its item would be
    // caught whichever item it held.
    for (const auto& d : ShopData::data.items) EXPECT_EQ(ShopData::GetItemCount(d.item), 0);
    // A frame runs before the wall is looked for, and the next opening must then build a new one.
    wall->Close();
    world->Frame(1.0 / 60);
    EXPECT_EQ(world->FindComponent<OfferWall>(), nullptr);
  }
}

}  // namespace
}  // namespace veloria::testing
