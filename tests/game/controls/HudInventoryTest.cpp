// The item bar on the battle HUD as the game installs it: which cards show, casting by number
// key, a card whose spell still runs, a card with none left, a decided battle, the cooldown fill.
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/controls/HudInventory.h"
#include "game/items/Spell.h"
#include "game/items/SpellTemplates.h"
#include "game/progress/ShopData.h"
#include "game/shop/Shop.h"
#include "engine/core/Clock.h"
#include "tests/game/controls/ControlsTestWorld.h"

namespace veloria::testing {
namespace {

using Item = ShopData::Item;

class HudInventoryTest : public ControlsWorld {
 protected:
  void SetUp() override {
    ControlsWorld::SetUp();
    ShopData::ResetStaticState();
    ShopData::SetResourcePath(std::string(VELORIA_CONTENT_DIR) + "/shop/ShopData.json");
    SpellTemplates::LoadFolder(templates);
  }
  void TearDown() override {
    ControlsWorld::TearDown();
    ShopData::ResetStaticState();
    ShopData::SetResourcePath("");
  }
  HudInventory& Bar() {
    EXPECT_NE(HudInventory::instance, nullptr);
    return *HudInventory::instance;
  }
  InventoryCard& Card(Item item) { return *Bar().itemToButtons.at(item); }
  void Press(const std::string& key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60)); }
  int Heard(const std::string& sound) const {
    return static_cast<int>(std::count(hooks.sounds.begin(), hooks.sounds.end(), sound));
  }
};

TEST_F(HudInventoryTest, CardsShowWhenOwnedOrAlwaysShownWithTheNumberOwned) {
  ShopData::AddItem(Item::THE_ELITE, 2);
  StartBattle("Level3");
  for (auto& [item, card] : Bar().itemToButtons) {
    const bool always = ShopData::GetItemData(item)->showEvenIfHaveNone;
    EXPECT_EQ(card->object().activeSelf(), always || item == Item::THE_ELITE) << ShopData::ItemName(item);
  }
  EXPECT_EQ(Card(Item::THE_ELITE).count->text(), "2");
  EXPECT_EQ(Card(Item::MINER_GOLD_RUSH).count->text(), "0");
}

TEST_F(HudInventoryTest, ANumberKeyCastsItsCardOnceUntilTheSpellIsOver) {
  ShopData::AddItem(Item::MINER_GOLD_RUSH, 2);
  StartBattle("Level3");
  ASSERT_GT(game->friendlyTeam->NumberOfUnitsOfType(Unit::MINER), 0);
  Bar().ShowInventory();
  Press("1");
  EXPECT_EQ(ShopData::GetItemCount(Item::MINER_GOLD_RUSH), 1);
  EXPECT_EQ(Card(Item::MINER_GOLD_RUSH).count->text(), "1");
  EXPECT_TRUE(Card(Item::MINER_GOLD_RUSH).IsActivated());
  EXPECT_TRUE(game->friendlyTeam->IsSpellActive("MINER_GOLD_RUSH"));
  EXPECT_EQ(Heard("SpellActivate"), 1);
  const float fill = Card(Item::MINER_GOLD_RUSH).cooldownImage->fillAmount();
  EXPECT_GT(fill, 0.9f);

  // Still running: nothing, not even a sound.
  const size_t heard = hooks.sounds.size();
  Press("1");
  EXPECT_EQ(ShopData::GetItemCount(Item::MINER_GOLD_RUSH), 1);
  EXPECT_EQ(hooks.sounds.size(), heard);

  // The fill empties over the spell's time and keeps its last value once the spell is gone.
  Spell* spell = Card(Item::MINER_GOLD_RUSH).GetAttachedSpell();
  ASSERT_NE(spell, nullptr);
  Run(spell->cooldown / 2);
  EXPECT_NEAR(Card(Item::MINER_GOLD_RUSH).cooldownImage->fillAmount(), 0.5f, 0.05f);
  Run(spell->cooldown / 2 + 0.5);
  EXPECT_FALSE(Card(Item::MINER_GOLD_RUSH).IsActivated());
  EXPECT_LT(Card(Item::MINER_GOLD_RUSH).cooldownImage->fillAmount(), 0.05f);
  Press("1");
  EXPECT_EQ(ShopData::GetItemCount(Item::MINER_GOLD_RUSH), 0) << "castable again";
}

TEST_F(HudInventoryTest, ACardWithNoneLeftBlinksTheShopButtonAndADecidedBattleIgnoresTheBar) {
  StartBattle("Level3");
  Press("3");  // arrow rain, shown at count 0
  EXPECT_TRUE(Bar().IsShopButtonBlinking());
  EXPECT_EQ(Heard("Error"), 1);
  EXPECT_FALSE(game->friendlyTeam->IsSpellActive("FLETCHAN_RAIN"));

  ShopData::AddItem(Item::FLETCHAN_RAIN, 1);
  Bar().UpdateInventory();
  game->winningTeam = game->enemyTeam.get();
  Bar().UseItem(Item::FLETCHAN_RAIN);
  EXPECT_EQ(ShopData::GetItemCount(Item::FLETCHAN_RAIN), 1);
  EXPECT_EQ(Heard("Error"), 1);
  game->winningTeam = nullptr;
}

TEST_F(HudInventoryTest, TheToggleOpensAndClosesTheBar) {
  StartBattle("Level3");
  EXPECT_FALSE(Bar().IsVisible());
  Bar().toggle->SetIsOn(true);
  EXPECT_TRUE(Bar().IsVisible());
  Bar().HideInventory();
  EXPECT_FALSE(Bar().IsVisible());
  EXPECT_FALSE(Bar().toggle->isOn());
}

}  // namespace
}  // namespace veloria::testing

namespace veloria::testing {
namespace {

// The bar's shop button opens the shop over the battle and stops the clock; leaving gives back
// the speed the battle ran at and shows what was bought on the bar.
TEST_F(HudInventoryTest, TheShopOverTheBattleGivesTheClockBackAsItFoundIt) {
  Shop::Register(templates);
  StartBattle("Level3");
  engine::Clock::SetScale(2);
  Bar().ShowInventory();
  Bar().shopButton->Press();
  Frames(3);
  EXPECT_EQ(engine::Clock::Scale(), 0);
  Shop* shop = world->FindComponent<Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->overBattle);
  ShopData::AddItem(Item::THE_ELITE, 1);
  shop->BackButton();
  Frames(1);
  EXPECT_EQ(world->FindComponent<Shop>(), nullptr);
  EXPECT_EQ(engine::Clock::Scale(), 2);
  EXPECT_TRUE(Card(Item::THE_ELITE).object().activeSelf());
  EXPECT_EQ(Card(Item::THE_ELITE).count->text(), "1");
  engine::Clock::SetScale(1);
}

}  // namespace
}  // namespace veloria::testing
