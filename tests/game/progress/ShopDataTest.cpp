// Gems and items: the exact "items" text, reading damaged or odd stored texts, buying and
// consuming, the win reward's bounds, the offer pick, the catalogue check and the redemption
// record with its e-mail check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryStore.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"

using namespace veloria;
using Item = ShopData::Item;

namespace {

// Runs the static ShopData state against an in-memory store and a catalogue file, mostly by
// comparing the exact texts it saves. Tests begin with an empty store, reset statics and the
// shipped catalogue; Stored plants a raw items text, Saved reads back what was really saved, and
// Catalogue switches to a temporary file. Data is loaded on first use, so a stored text must be in
// place before the first ShopData call that follows a reset. Restart imitates a new run by
// carrying the saved entries into a new store and resetting the statics.
class ShopDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseStore(std::make_unique<engine::MemoryStore>());
    ShopData::ResetStaticState();
    ShopData::SetResourcePath(std::string(VELORIA_CONTENT_DIR) + "/shop/ShopData.json");
    CampaignData::ResetStaticState();
    engine::Log::Clear();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    engine::Store::SetInstance(nullptr);
    ShopData::ResetStaticState();
    ShopData::SetResourcePath("");
    CampaignData::ResetStaticState();
  }
  void UseStore(std::unique_ptr<engine::MemoryStore> owned) {
    // The raw pointer is taken before the move, since owned is null afterwards. Replacing the
    // store through this helper keeps the pointer and the installed instance in step.
    store = owned.get();
    engine::Store::SetInstance(std::move(owned));
  }
  // A restart: only what was saved survives.
  void Restart() {
    auto fresh = std::make_unique<engine::MemoryStore>();
    // Only textValue is carried over, which is enough here because the items and the redemption
    // record are both stored as texts. The copy must be finished before UseStore repoints store,
    // the source of this loop.
    for (const auto& [key, value] : store->saved()) fresh->SetString(key, value.textValue);
    fresh->Save();
    UseStore(std::move(fresh));
    // An empty resource_ means the test never wrote a catalogue of its own, so the shipped one is
    // set again after the reset.
    const std::string path = resource_;
    ShopData::ResetStaticState();
    ShopData::SetResourcePath(path.empty() ? std::string(VELORIA_CONTENT_DIR) + "/shop/ShopData.json" : path);
  }
  void Stored(const std::string& itemsText) {
    store->SetString(ShopData::STORE_KEY, itemsText);
    store->Save();
  }
  std::string Saved(const std::string& key) const {
    auto it = store->saved().find(key);
    return it == store->saved().end() ? std::string("<none>") : it->second.textValue;
  }
  // A catalogue file of this test's own.
  std::string Catalogue(const std::string& json) {
    std::filesystem::create_directories(dir_);
    resource_ = (dir_ / "ShopData.json").string();
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before anything loads the path.
    std::ofstream(resource_) << json;
    ShopData::SetResourcePath(resource_);
    return resource_;
  }
  engine::MemoryStore* store = nullptr;
  // The path includes the test's name, so that the remove_all in TearDown does not hit the files
  // of another test of this fixture running at the same time. It can be built here because
  // GoogleTest constructs the fixture once per test, when the current test is already known.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("shopdata_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string resource_;
};

TEST_F(ShopDataTest, FreshInstallWritesAnEmptyBalanceOnFirstLoad) {
  EXPECT_EQ(ShopData::GetGems(), 0);
  EXPECT_EQ(Saved("items"), R"({"gems":0,"hasDisabledAds":false,"inventory":{}})");
  EXPECT_EQ(Saved("zizazavurItemToRedeem"), "<none>");
}

TEST_F(ShopDataTest, StoredTextHasTheFieldsAndItemsInOrderAndSurvivesARestart) {
  // 75 gems less the cost of 30 leave 45, and the two additions of BLADEKIN_RAGE, 2 and 1, end up
  // in one entry of 3.
  ShopData::GiveGems(75, false);
  ShopData::AddItem(Item::BLADEKIN_RAGE, 2);
  ShopData::BuyItem(Item::MINER_GOLD_RUSH);  // costs 30 in the shipped catalogue
  ShopData::AddItem(Item::BLADEKIN_RAGE, 1);
  EXPECT_EQ(Saved("items"),
            R"({"gems":45,"hasDisabledAds":false,"inventory":{"BLADEKIN_RAGE":3,"MINER_GOLD_RUSH":1}})");
  Restart();
  EXPECT_EQ(ShopData::GetGems(), 45);
  EXPECT_EQ(ShopData::GetItemCount(Item::BLADEKIN_RAGE), 3);
  EXPECT_EQ(ShopData::GetItemCount(Item::MINER_GOLD_RUSH), 1);
  EXPECT_EQ(ShopData::GetItemCount(Item::THE_ELITE), 0);
}

// A gems value that is missing or not a number counts as 0, and fractions are cut, so 12.9 gives
// 12 and 2.7 gives 2. A negative item count becomes 0 but keeps its name, while a count that is
// not a number drops the item.
TEST_F(ShopDataTest, StoredTextsAreReadLeniently) {
  struct Case {
    const char* stored;
    int gems;
    int rage;
    bool ads;
    // The text expected after a load followed by a save, which shows what reading repaired,
    // dropped or kept.
    const char* savedBack;
  } cases[] = {
      {R"({"gems":35,"hasDisabledAds":false,"inventory":{"BLADEKIN_RAGE":2}})", 35, 2, false,
       R"({"gems":35,"hasDisabledAds":false,"inventory":{"BLADEKIN_RAGE":2}})"},
      {R"({"inventory":{"BLADEKIN_RAGE":1}})", 0, 1, false,
       R"({"gems":0,"hasDisabledAds":false,"inventory":{"BLADEKIN_RAGE":1}})"},
      {R"({"gems":"lots","hasDisabledAds":true})", 0, 0, true, R"({"gems":0,"hasDisabledAds":true,"inventory":{}})"},
      {R"({"gems":12.9,"inventory":{"BLADEKIN_RAGE":2.7,"THE_ELITE":"x","FLETCHAN_RAIN":-4}})", 12, 2, false,
       R"({"gems":12,"hasDisabledAds":false,"inventory":{"BLADEKIN_RAGE":2,"FLETCHAN_RAIN":0}})"},
      // Fields of a newer version and items this one does not know are kept.
      {R"({"gems":5,"hasDisabledAds":false,"inventory":{"FUTURE_ITEM":3},"vip":true})", 5, 0, false,
       R"({"gems":5,"hasDisabledAds":false,"inventory":{"FUTURE_ITEM":3},"vip":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // SetUp is run again by hand to give each case an empty store and reset statics. Without it
    // the data loaded for the first case would still answer for the later ones.
    SetUp();
    Stored(c.stored);
    EXPECT_EQ(ShopData::GetGems(), c.gems);
    EXPECT_EQ(ShopData::GetItemCount(Item::BLADEKIN_RAGE), c.rage);
    EXPECT_EQ(ShopData::hasDisabledAds, c.ads);
    ShopData::Save();
    EXPECT_EQ(Saved("items"), c.savedBack);
  }
}

TEST_F(ShopDataTest, UnreadableStoredTextIsKeptAsideBeforeTheNextSaveReplacesIt) {
  // The text breaks off inside the inventory. Nothing is salvaged from it, not even the gems value
  // of 120 that stands before the break, so the balance starts at 0.
  const std::string damaged = R"({"gems":120,"inventory":{"BLADEKIN_RAGE":)";
  Stored(damaged);
  EXPECT_EQ(ShopData::GetGems(), 0);
  EXPECT_EQ(Saved("items"), damaged) << "merely looking must not overwrite it";
  ShopData::GiveGems(3, false);
  EXPECT_EQ(Saved("items"), R"({"gems":3,"hasDisabledAds":false,"inventory":{}})");
  int kept = 0;
  // Only the first nine characters of the suffix are compared, as the rest may differ from one
  // call to the next. The rfind with position 0 matches only at the start of the key, and the
  // value must equal the damaged text exactly.
  for (const auto& [key, value] : store->saved())
    if (key.rfind("items" + engine::Store::DamagedSuffix().substr(0, 9), 0) == 0 && value.textValue == damaged) ++kept;
  EXPECT_EQ(kept, 1);
}

TEST_F(ShopDataTest, BuyingTakesTheCostAndItemsNotForSaleChangeNothing) {
  // The last two prices lie on either side of the limit: 2140000000 can still be bought,
  // 2140000001 counts as not for sale.
  Catalogue(R"({"items":[
      {"item":"BLADEKIN_RAGE","cost":40,"title":"t","description":"d","image":"i"},
      {"item":"THE_ELITE","cost":2140000000,"title":"t","description":"d","image":"i"},
      {"item":"THE_ANCIENT_GIANT","cost":2140000001,"title":"t","description":"d","image":"i"}]})");
  ShopData::GiveGems(100, false);
  ShopData::BuyItem(Item::BLADEKIN_RAGE);
  EXPECT_EQ(ShopData::GetGems(), 60);
  EXPECT_EQ(ShopData::GetItemCount(Item::BLADEKIN_RAGE), 1);

  // Comparing the whole saved text catches a change to the gems, the inventory or any other field
  // in one check.
  const std::string before = Saved("items");
  ShopData::BuyItem(Item::THE_ANCIENT_GIANT);
  ShopData::BuyItem(Item::GOLDEN_HOPLAN);  // not in this catalogue
  EXPECT_EQ(Saved("items"), before);

  // The top buyable price still sells; affordability is the shop screen's check.
  ShopData::data.BuyItemButton("THE_ELITE");
  EXPECT_EQ(ShopData::GetItemCount(Item::THE_ELITE), 1);
  // The balance may go below zero: 60 - 2140000000 is -2139999940, which still fits a 32-bit int.
  EXPECT_EQ(ShopData::GetGems(), 60 - 2140000000);
  ShopData::data.BuyItemButton("NO_SUCH_ITEM");
  EXPECT_EQ(ShopData::GetItemCount(Item::THE_ELITE), 1);
}

// Two units allow exactly two successful calls; the third returns false and the count stays at 0
// instead of going negative. The entry is not erased at zero, so the saved text still lists the
// item.
TEST_F(ShopDataTest, ConsumingStopsAtZeroAndKeepsTheName) {
  EXPECT_FALSE(ShopData::ConsumeItem(Item::FLETCHAN_RAIN)) << "never owned";
  ShopData::AddItem(Item::FLETCHAN_RAIN, 2);
  EXPECT_TRUE(ShopData::ConsumeItem(Item::FLETCHAN_RAIN));
  EXPECT_TRUE(ShopData::ConsumeItem(Item::FLETCHAN_RAIN));
  EXPECT_FALSE(ShopData::ConsumeItem(Item::FLETCHAN_RAIN));
  EXPECT_EQ(Saved("items"), R"({"gems":0,"hasDisabledAds":false,"inventory":{"FLETCHAN_RAIN":0}})");
}

TEST_F(ShopDataTest, RewardEffectsShowWhatWasGiven) {
  std::vector<std::pair<int, int>> gemEffects;
  std::vector<float> itemDelays;
  int wizard = 0;
  // The callbacks refer to locals of this test, so they are valid only while its body runs.
  ShopData::rewardEffects.gems = [&](int from, int to) { gemEffects.emplace_back(from, to); };
  ShopData::rewardEffects.item = [&](Item item, float delay) {
    EXPECT_EQ(item, Item::THE_ELITE);
    itemDelays.push_back(delay);
  };
  ShopData::rewardEffects.shopGemsArrived = [&] { ++wizard; };
  ShopData::GiveGems(10, false);
  // The second argument asks for the effect. The 10 gems given before without it leave no record,
  // so the single entry runs from the old balance of 10 to the new one of 50.
  ShopData::GiveGems(40, true);
  ShopData::GiveItem(Item::THE_ELITE, 3);
  EXPECT_EQ(gemEffects, (std::vector<std::pair<int, int>>{{10, 50}}));
  EXPECT_EQ(wizard, 1);
  // The item effect is called once per unit, not once per gift, and each call carries its own
  // delay.
  ASSERT_EQ(itemDelays.size(), 3u);
  for (float d : itemDelays) {
    EXPECT_GE(d, 0.f);
    EXPECT_LT(d, 0.4f);
  }
  EXPECT_EQ(ShopData::GetItemCount(Item::THE_ELITE), 3);
}

TEST_F(ShopDataTest, WinRewardStaysWithinItsBoundsAndIsHalvedInNightSurvival) {
  // The second row is the first one halved with the fraction cut: 2 becomes 1, and 9 becomes 4.
  struct Case {
    int slot;
    int lo, hi;
  } cases[] = {{0, 2, 9}, {CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT, 1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    // This has to come before the slot index is set, because SetUp resets CampaignData and would
    // wipe the choice.
    SetUp();
    CampaignData::saveSlotIndex = c.slot;
    std::set<int> seen;
    int total = 0;
    std::vector<std::pair<int, int>> effects;
    ShopData::rewardEffects.gems = [&](int from, int to) { effects.emplace_back(from, to); };
    // Fixed seeds make the rewards repeatable. There are enough of them to meet both ends of the
    // range, which the checks after the loop rely on.
    for (uint64_t seed = 1; seed <= 400; ++seed) {
      engine::Random::Engine().Seed(seed);
      const int g = ShopData::GenerateGems(60, 1);
      total += g;
      seen.insert(g);
      ASSERT_GE(g, c.lo);
      ASSERT_LE(g, c.hi);
      // This effect counts from 0 up to the reward itself, not from the running balance as the one
      // in GiveGems does.
      ASSERT_EQ(effects.back(), std::make_pair(0, g));
    }
    EXPECT_EQ(*seen.begin(), c.lo);
    EXPECT_EQ(*seen.rbegin(), c.hi);
    // GenerateGems credits the reward as well as returning it, so the balance must equal the sum
    // of all results.
    EXPECT_EQ(ShopData::GetGems(), total);
  }
}

TEST_F(ShopDataTest, OfferPickFollowsTheWeights) {
  // A weight of 0 means an offer is never picked. Among the item offers only THE_ELITE has a
  // weight above 0, so every seed must give it, and the gem offers leave nothing to pick at all.
  Catalogue(R"({"items":[],
      "gemOffers":[{"type":"GEMS","num":20,"chanceMultiplier":0},{"type":"GEMS","num":50,"chanceMultiplier":0}],
      "itemOffers":[{"type":"ITEMS","item":"BLADEKIN_RAGE","num":1,"chanceMultiplier":0},
                    {"type":"ITEMS","item":"THE_ELITE","num":2,"chanceMultiplier":3}]})");
  EXPECT_FALSE(ShopData::GetOffer(ShopData::OfferType::GEMS).has_value()) << "all weights 0";
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    engine::Random::Engine().Seed(seed);
    auto offer = ShopData::GetOffer(ShopData::OfferType::ITEMS);
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->item, Item::THE_ELITE);
    EXPECT_EQ(offer->num, 2);
  }
}

TEST_F(ShopDataTest, ShippedCatalogueSellsEveryItemOnce) {
  ShopData::Resource res = ShopData::LoadResource(std::string(VELORIA_CONTENT_DIR) + "/shop/ShopData.json");
  std::set<Item> seen;
  for (const auto& d : res.items) {
    // The insert reports false for an item already seen. Together with the size check below, this
    // proves that each item is sold exactly once.
    EXPECT_TRUE(seen.insert(d.item).second) << ShopData::ItemName(d.item);
    EXPECT_GT(d.cost, 0);
    EXPECT_LE(d.cost, ShopData::MAX_BUYABLE_COST);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(ShopData::ITEM_COUNT));
  for (Item item : ShopData::shopOrder) EXPECT_EQ(ShopData::ItemFromName(ShopData::ItemName(item)), item);
  EXPECT_NE(ShopData::GetPurchaseData("gems_small"), nullptr);
  EXPECT_EQ(ShopData::GetPurchaseData("nope"), nullptr);
}

TEST_F(ShopDataTest, BadCatalogueNamesTheFileAndField) {
  // The rows cover an unknown field, an unknown item name, a negative weight and a maximum below
  // its minimum. The field is given as a path with zero-based indexes, the form in which the error
  // has to name it.
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"items":[{"item":"BLADEKIN_RAGE","cost":1,"title":"t","description":"d","image":"i","price":3}]})",
       "/items/0/price"},
      {R"({"items":[{"item":"DRAGON","cost":1,"title":"t","description":"d","image":"i"}]})", "/items/0/item"},
      {R"({"items":[],"gemOffers":[{"type":"GEMS","num":1,"chanceMultiplier":-1}]})", "/gemOffers/0/chanceMultiplier"},
      {R"({"items":[],"minGemsPerLevel":5,"maxGemsPerFinishedLevel":4})", "/maxGemsPerFinishedLevel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Catalogue also makes this file the current resource, so the last broken one is still set
    // when gems are given after the loop.
    const std::string path = Catalogue(c.json);
    try {
      ShopData::LoadResource(path);
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("ShopData.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  // The balance stays usable with a broken catalogue.
  ShopData::GiveGems(7, false);
  EXPECT_EQ(ShopData::GetGems(), 7);
}

TEST_F(ShopDataTest, RedemptionRecordIsStoredInOrderAndChecksTheAddress) {
  // A new record starts with an empty address and not redeemed; the address and the redeemed flag
  // are filled in by the later calls.
  ShopData::ZizazavurRedeemItem("elite-pack", "tx-17");
  EXPECT_EQ(Saved("zizazavurItemToRedeem"),
            R"({"email":"","transactionId":"tx-17","itemId":"elite-pack","hasBeenRedeemed":false})");
  // Blanks and line ends around the address are trimmed before it is checked. What remains needs
  // exactly one @ with text on both sides, and no blanks or control characters inside.
  struct Case {
    const char* email;
    const char* stored;  // null: refused
  } cases[] = {
      {"  ada@example.org \n", "ada@example.org"},
      {"a@b", "a@b"},
      {"ab", nullptr},
      {"no-at-sign.org", nullptr},
      {"two@@example.org", nullptr},
      {"@example.org", nullptr},
      {"ada@", nullptr},
      {"ada lovelace@example.org", nullptr},
      {"ada@exa\tmple.org", nullptr},
      {"ada@exam\x01ple.org", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    EXPECT_EQ(ShopData::ZizazavurSetEmail(c.email), c.stored != nullptr);
    if (c.stored) {
      EXPECT_EQ(ShopData::zizazavurItemToRedeem->email, c.stored);
    }
  }
  // "a@" plus 253 letters makes 255 characters and is refused; one letter fewer makes 254, the
  // longest length accepted.
  EXPECT_FALSE(ShopData::ZizazavurSetEmail("a@" + std::string(253, 'x'))) << "255 characters";
  EXPECT_TRUE(ShopData::ZizazavurSetEmail("a@" + std::string(252, 'x')));
  // The 254-character address was accepted and now sits in the record, so the one looked for after
  // the restart is set again first.
  ShopData::ZizazavurSetEmail("ada@example.org");
  ShopData::ZizazavurFinalizeRequest();
  Restart();
  // The tests read the record as a plain field, which loads nothing by itself, so the load is
  // asked for here.
  ShopData::Load();
  ASSERT_TRUE(ShopData::zizazavurItemToRedeem.has_value());
  EXPECT_EQ(ShopData::zizazavurItemToRedeem->email, "ada@example.org");
  EXPECT_TRUE(ShopData::zizazavurItemToRedeem->hasBeenRedeemed);
  // The log was last cleared in SetUp, so this covers the refused addresses, the finalizing and
  // the reload as well.
  for (const auto& line : engine::Log::Lines())
    EXPECT_EQ(line.find("ada@"), std::string::npos) << "the address is never logged: " << line;
}

TEST_F(ShopDataTest, UnreadableRedemptionRecordIsDroppedAndTheItemsStillLoad) {
  // This entry is still pending here; the save inside Stored writes both entries together.
  store->SetString("zizazavurItemToRedeem", "{\"email\":");
  Stored(R"({"gems":9,"hasDisabledAds":false,"inventory":{}})");
  EXPECT_EQ(ShopData::GetGems(), 9);
  EXPECT_FALSE(ShopData::zizazavurItemToRedeem.has_value());
  EXPECT_FALSE(engine::Log::Lines().empty());
}

}  // namespace

namespace {

// A redemption record from a newer build keeps its extra fields through our saves; one that does
// not read (malformed, or a field of the wrong type) is kept aside before a save replaces it.
TEST_F(ShopDataTest, RedemptionRecordKeepsUnknownFieldsAndPutsAnUnreadableOneAside) {
  const std::string newer = R"({"email":"","transactionId":"tx-1","itemId":"pack","hasBeenRedeemed":false,"receipt":"r-9"})";
  struct Case {
    std::string stored;
    std::string savedAfterReading;  // after a load and a save
    bool keptAside;
  };
  // In the second row only the email has the wrong type: it falls back to empty, the readable
  // fields stay, and the original text is still put aside. In the third row no record comes out of
  // the text at all, so the save leaves the key as it was.
  const Case cases[] = {
      {newer, newer, false},
      {R"({"email":7,"transactionId":"tx-1","itemId":"pack"})",
       R"({"email":"","transactionId":"tx-1","itemId":"pack","hasBeenRedeemed":false})", true},
      {R"({"email":)", R"({"email":)", true},  // nothing to write back: the text stays too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // A new store for each case keeps the copies put aside by an earlier case out of the count
    // below.
    UseStore(std::make_unique<engine::MemoryStore>());
    ShopData::ResetStaticState();
    store->SetString(ShopData::REDEEM_STORE_KEY, c.stored);
    store->Save();
    ShopData::Load();
    ShopData::Save();
    EXPECT_EQ(Saved(ShopData::REDEEM_STORE_KEY), c.savedAfterReading);
    int kept = 0;
    for (const auto& [key, value] : store->saved())
      if (key.rfind(ShopData::REDEEM_STORE_KEY + ".damaged-", 0) == 0 && value.textValue == c.stored) ++kept;
    EXPECT_EQ(kept, c.keptAside ? 1 : 0);
  }
  // A new purchase replaces the record, and the fields that described the old one go with it.
  UseStore(std::make_unique<engine::MemoryStore>());
  ShopData::ResetStaticState();
  store->SetString(ShopData::REDEEM_STORE_KEY, newer);
  store->Save();
  // No load comes first, so the call itself has to cope with a stored record that has not been
  // read yet.
  ShopData::ZizazavurRedeemItem("elite-pack", "tx-2");
  EXPECT_EQ(Saved(ShopData::REDEEM_STORE_KEY),
            R"({"email":"","transactionId":"tx-2","itemId":"elite-pack","hasBeenRedeemed":false})");
}

}  // namespace
