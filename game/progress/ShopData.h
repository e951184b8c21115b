// The player's gems and battle items, kept as one JSON text under "items" in the key-value
// store, and the shop's catalogue (prices, pictures and texts of the items, the offers, the
// gem packs) read from content/shop/ShopData.json. Gems come from won battles and the shop's
// gift; they buy items, and items are spent when cast in battle.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veloria {

class ShopData {
 public:
  enum class Item {
    MINER_GOLD_RUSH = 0,
    BLADEKIN_RAGE = 1,
    FLETCHAN_RAIN = 2,
    HOPLAN_MADNESS = 3,
    SPAWN_SALVEL = 4,
    STATUE_TURRET = 5,
    GOLDEN_HOPLAN = 6,
    THE_ELITE = 7,
    THE_ANCIENT_GIANT = 8,
  };
  static constexpr int ITEM_COUNT = 9;
  enum class OfferType { GEMS = 0, ITEMS = 1 };

  // Costs above this mark an item the shop never sells.
  static constexpr int MAX_BUYABLE_COST = 2140000000;
  static inline const std::string STORE_KEY = "items";
  static inline const std::string REDEEM_STORE_KEY = "zizazavurItemToRedeem";

  struct ItemData {
    Item item = Item::MINER_GOLD_RUSH;
    int cost = 0;
    std::string title, description;  // localisation terms (plain text when untranslated)
    std::string image;                // picture name
    bool showEvenIfHaveNone = false;  // the battle item bar shows the card at count 0
  };
  // An offer of gems, or (for ITEMS) of `num` units of `item`.
  struct Offer {
    OfferType type = OfferType::GEMS;
    int num = 0;
    int chanceMultiplier = 0;
    Item item = Item::MINER_GOLD_RUSH;
  };
  struct ItemPackData {
    Item item = Item::MINER_GOLD_RUSH;
    int count = 0;
  };
  struct InAppPurchaseData {
    std::string sku, name;
    int gems = 0;
    bool disableAds = false;
    std::vector<ItemPackData> itemPackData;
  };
  struct ZizazavurItemToRedeem {
    std::string email, transactionId, itemId;
    bool hasBeenRedeemed = false;
  };

  // The "ShopData" resource object: the catalogue.
  struct Resource {
    int minGemsPerLevel = 2;
    int maxGemsPerFinishedLevel = 10;
    std::vector<InAppPurchaseData> inAppPurchaseData;
    std::vector<ItemData> items;
    std::vector<Offer> gemOffers;
    std::vector<Offer> itemOffers;
    // The shop card's buy button: buys the item of that name (nothing for an unknown name).
    void BuyItemButton(const std::string& itemName) const;
  };

  // What a reward looks like on screen; the reward screens install these. Without them a
  // reward changes the balance only.
  struct RewardEffects {
    std::function<void(int oldGems, int newGems)> gems;
    std::function<void(Item item, float delaySeconds)> item;
    // The open shop screen's wizard reacts to gems arriving ("BuyGems").
    std::function<void()> shopGemsArrived;
  };

  static inline int gems = 0;
  static inline bool hasDisabledAds = false;
  // Item name -> number owned, in the order the names were first added.
  static inline std::vector<std::pair<std::string, int>> inventory;
  static inline std::optional<ZizazavurItemToRedeem> zizazavurItemToRedeem;
  static inline bool isLoaded = false;
  static Resource data;  // the catalogue
  static inline RewardEffects rewardEffects;
  // The order of the cards in the shop: the turret comes before the healer.
  static constexpr std::array<Item, ITEM_COUNT> shopOrder = {
      Item::MINER_GOLD_RUSH, Item::BLADEKIN_RAGE, Item::FLETCHAN_RAIN,
      Item::HOPLAN_MADNESS,  Item::STATUE_TURRET, Item::SPAWN_SALVEL,
      Item::GOLDEN_HOPLAN,   Item::THE_ELITE,     Item::THE_ANCIENT_GIANT};

  static const std::string& ItemName(Item item);
  static std::optional<Item> ItemFromName(const std::string& name);

  // Once per run of the program: the catalogue, the redemption record and "items".
  static void Load();
  // Only after Load: writes "items" (and the redemption record if any) and saves the store.
  static void Save();

  static int GetGems();
  static const ItemData* GetItemData(Item item);
  // The count stored under the item's name, 0 when absent. Does not load.
  static int GetNumberOfItemInInventory(Item item);
  // The same after loading the store.
  static int GetItemCount(Item item);
  // Count + 1 and the cost off the balance; nothing for an item that is not for sale. Whether
  // the player can afford it is the caller's check.
  static void BuyItem(Item item);
  // False when none is owned; otherwise one fewer, saved.
  static bool ConsumeItem(Item item);
  static void GiveGems(int amount, bool hasAnimation);
  // `count` more of the item, each shown by an item reward effect.
  static void GiveItem(Item item, int count);
  // `count` more of the item with no effect (the battle runner's stock, tests).
  static void AddItem(Item item, int count);
  // The random gem reward of a won battle, given at once; halved in night survival. The
  // arguments are kept for callers and do not change the reward.
  static int GenerateGems(int levelFinishTime, int difficulty);
  // A weighted random pick among the offers of that type; none when no offer has weight.
  static std::optional<Offer> GetOffer(OfferType offerType);
  static const InAppPurchaseData* GetPurchaseData(const std::string& sku);
  static std::string getPlatform() { return "android"; }

  static void ZizazavurRedeemItem(const std::string& itemId, const std::string& transactionId);
  // Stores the trimmed address when it is a plausible e-mail address and answers true;
  // otherwise stores nothing and answers false.
  static bool ZizazavurSetEmail(const std::string& email);
  static void ZizazavurFinalizeRequest();
  // The address trimmed of surrounding white space when it is acceptable, else none.
  static std::optional<std::string> CheckEmail(const std::string& email);

  // The "items" text as Save() writes it.
  static std::string ToJson();
  // Reads a catalogue file; throws engine::ContentError naming the file and field.
  static Resource LoadResource(const std::string& path);
  // Where the catalogue is read from (content/shop/ShopData.json by default).
  static void SetResourcePath(std::string path);
  // Back to the values the program starts with (tests; a restart).
  static void ResetStaticState();

 private:
  static void ApplyStoredItems(const std::string& text);
  static int& CountOf(const std::string& name);
};

}  // namespace veloria
