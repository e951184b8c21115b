/*
 * Moves the player's gems, item counts and one redemption record between static fields and the
 * key-value store, and reads the shop's catalogue from a JSON file. Load does its work once and
 * has to run before Save will write anything. BuyItem, ConsumeItem, GiveGems and AddItem load
 * first, change the balance and save at once; reward callbacks run after that. Stored fields the
 * code does not recognise travel in two side objects from load to save.
 */
#include "game/progress/ShopData.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "game/progress/CampaignData.h"

namespace veloria {

namespace {

using Json = nlohmann::ordered_json;
using Item = ShopData::Item;

// ItemName indexes this table by the enum's value, so the rows must stay in enum order. The names
// are also the inventory keys in the store and the item names in the catalogue, so renaming one
// would orphan the counts saved under it.
const std::array<std::pair<Item, std::string>, ShopData::ITEM_COUNT> kItemNames = {{
    {Item::MINER_GOLD_RUSH, "MINER_GOLD_RUSH"},
    {Item::BLADEKIN_RAGE, "BLADEKIN_RAGE"},
    {Item::FLETCHAN_RAIN, "FLETCHAN_RAIN"},
    {Item::HOPLAN_MADNESS, "HOPLAN_MADNESS"},
    {Item::SPAWN_SALVEL, "SPAWN_SALVEL"},
    {Item::STATUE_TURRET, "STATUE_TURRET"},
    {Item::GOLDEN_HOPLAN, "GOLDEN_HOPLAN"},
    {Item::THE_ELITE, "THE_ELITE"},
    {Item::THE_ANCIENT_GIANT, "THE_ANCIENT_GIANT"},
}};

const std::array<std::pair<ShopData::OfferType, std::string>, 2> kOfferTypeNames = {{
    {ShopData::OfferType::GEMS, "GEMS"},
    {ShopData::OfferType::ITEMS, "ITEMS"},
}};

std::string resourcePath;
// Members of the stored "items" object this version does not know; written back after the
// known ones so that a newer version's data survives a save by this one.
Json unknownItemsFields = Json::object();
// The same for the redemption record, while it is the record that was read.
Json unknownRedeemFields = Json::object();

std::string DefaultResourcePath() { return (engine::ContentRoot() / "shop" / "ShopData.json").string(); }

// Stored numbers are read as floating point and truncated; out-of-range values saturate.
int TruncToInt(double v) {
  // NaN is the one value that differs from itself. It is caught first because it would pass both
  // range checks, and converting it or an out-of-range double to int is undefined. Otherwise 3.9
  // becomes 3 and -3.9 becomes -3.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(std::trunc(v));
}

// Gem arithmetic saturates: a balance near the top must not wrap to a negative one.
int SaturatingAdd(int a, int b) {
  // The sum is formed in 64 bits, where two ints cannot overflow, and is clamped before it is
  // narrowed.
  long long sum = static_cast<long long>(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

ShopData::Offer ReadOffer(engine::ContentReader& r, bool withItem) {
  ShopData::Offer o;
  o.type = r.RequireChoice("type", kOfferTypeNames);
  o.num = r.RequireInt("num");
  o.chanceMultiplier = r.RequireInt("chanceMultiplier");
  // GetOffer adds the multipliers into a running total, which works as a weighted pick only while
  // no weight is negative.
  if (o.num < 0) r.Fail("num", "must not be negative");
  if (o.chanceMultiplier < 0) r.Fail("chanceMultiplier", "must not be negative");
  // For a gem offer the item keeps its default and carries no meaning.
  if (withItem) o.item = r.RequireChoice("item", kItemNames);
  r.Finish();
  return o;
}

void PlayRewardGems(int oldGems, int newGems) {
  if (ShopData::rewardEffects.gems) ShopData::rewardEffects.gems(oldGems, newGems);
}

}  // namespace

ShopData::Resource ShopData::data;

const std::string& ShopData::ItemName(Item item) {
  return kItemNames[static_cast<size_t>(item)].second;
}

std::optional<ShopData::Item> ShopData::ItemFromName(const std::string& name) {
  for (const auto& [item, n] : kItemNames)
    if (n == name) return item;
  return std::nullopt;
}

// Builds the whole catalogue in a local object and returns it, so a failure halfway leaves the
// current catalogue untouched.
ShopData::Resource ShopData::LoadResource(const std::string& path) {
  engine::ContentFile file = engine::ContentFile::Load(path);
  engine::ContentReader root = file.Reader();
  Resource res;
  res.minGemsPerLevel = root.Int("minGemsPerLevel", res.minGemsPerLevel);
  res.maxGemsPerFinishedLevel = root.Int("maxGemsPerFinishedLevel", res.maxGemsPerFinishedLevel);
  if (res.minGemsPerLevel < 0) root.Fail("minGemsPerLevel", "must not be negative");
  // An absent limit keeps its default of 2 or 10, and the check runs on the result: a file that
  // sets just minGemsPerLevel to 12 fails, because 12 is above the default maximum of 10.
  if (res.maxGemsPerFinishedLevel < res.minGemsPerLevel)
    root.Fail("maxGemsPerFinishedLevel", "must not be below minGemsPerLevel");
  for (auto& r : root.RequireArray("items")) {
    ItemData d;
    d.item = r.RequireChoice("item", kItemNames);
    d.cost = r.RequireInt("cost");
    // BuyItem subtracts the cost, so a negative one would hand out gems.
    if (d.cost < 0) r.Fail("cost", "must not be negative");
    d.title = r.RequireString("title");
    d.description = r.RequireString("description");
    d.image = r.RequireString("image");
    d.showEvenIfHaveNone = r.Bool("showEvenIfHaveNone", false);
    r.Finish();
    res.items.push_back(std::move(d));
  }
  for (auto& r : root.Array("gemOffers")) {
    Offer o = ReadOffer(r, false);
    // The list an offer stands in and its type must agree, since GetOffer chooses by list while
    // its caller receives the type.
    if (o.type != OfferType::GEMS) r.Fail("type", "must be GEMS in gemOffers");
    res.gemOffers.push_back(o);
  }
  for (auto& r : root.Array("itemOffers")) {
    Offer o = ReadOffer(r, true);
    if (o.type != OfferType::ITEMS) r.Fail("type", "must be ITEMS in itemOffers");
    res.itemOffers.push_back(o);
  }
  for (auto& r : root.Array("inAppPurchaseData")) {
    InAppPurchaseData p;
    p.sku = r.RequireString("sku");
    p.name = r.RequireString("name");
    p.gems = r.Int("gems", 0);
    p.disableAds = r.Bool("disableAds", false);
    for (auto& pack : r.Array("itemPackData")) {
      ItemPackData d;
      d.item = pack.RequireChoice("item", kItemNames);
      d.count = pack.RequireInt("count");
      pack.Finish();
      p.itemPackData.push_back(d);
    }
    r.Finish();
    res.inAppPurchaseData.push_back(std::move(p));
  }
  root.Finish();
  return res;
}

void ShopData::SetResourcePath(std::string path) {
  resourcePath = std::move(path);
  // The next Load reads the stored balance again as well as the new catalogue.
  isLoaded = false;
}

// Clears the memory only: the store and the resource path stay as they are, so the next Load
// brings the saved balance back.
void ShopData::ResetStaticState() {
  gems = 0;
  hasDisabledAds = false;
  inventory.clear();
  zizazavurItemToRedeem.reset();
  isLoaded = false;
  data = Resource{};
  rewardEffects = RewardEffects{};
  unknownItemsFields = Json::object();
  unknownRedeemFields = Json::object();
}

void ShopData::Load() {
  if (isLoaded) return;
  // Set before the work is done because the Save further down does nothing while this is false.
  isLoaded = true;
  const std::string path = resourcePath.empty() ? DefaultResourcePath() : resourcePath;
  try {
    data = LoadResource(path);
  } catch (const engine::ContentError& e) {
    // The player's balance stays usable with an empty shop; the error names the field.
    engine::Log::Error(std::string(e.what()) + "; the shop has no catalogue");
    data = Resource{};
  }

  engine::Store& store = engine::Store::Instance();
  if (store.HasKey(REDEEM_STORE_KEY)) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the checks below.
    Json r = Json::parse(store.GetString(REDEEM_STORE_KEY), nullptr, false);
    auto text = [&](const char* f) {
      auto it = r.find(f);
      return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // A field of the wrong type would be written back as its default: the text goes aside first.
    const bool typesFit = r.is_object() && [&] {
      for (const char* f : {"email", "transactionId", "itemId"})
        if (r.contains(f) && !r[f].is_string()) return false;
      return !r.contains("hasBeenRedeemed") || r["hasBeenRedeemed"].is_boolean();
    }();
    if (r.is_object()) {
      ZizazavurItemToRedeem rec;
      rec.email = text("email");
      rec.transactionId = text("transactionId");
      rec.itemId = text("itemId");
      auto done = r.find("hasBeenRedeemed");
      // Only a stored boolean true counts as redeemed; an absent or wrongly typed field reads as
      // false.
      rec.hasBeenRedeemed = done != r.end() && done->is_boolean() && done->get<bool>();
      zizazavurItemToRedeem = rec;
      for (auto it = r.begin(); it != r.end(); ++it)
        if (it.key() != "email" && it.key() != "transactionId" && it.key() != "itemId" && it.key() != "hasBeenRedeemed")
          unknownRedeemFields[it.key()] = it.value();
    }
    // An object with one bad field is still loaded, with that field at its default. If the email
    // is a number, for example, the record gets an empty email and keeps its other fields, while
    // the original text is set aside before a later Save replaces it.
    if (!typesFit) {
      const std::string aside = store.KeepAside(REDEEM_STORE_KEY);
      engine::Log::Warning("ShopData: the stored redemption record is malformed or wrongly typed; it is kept as \"" + aside + "\"");
    }
  }

  // On a first run the starting balance is written at once. The redemption record has been read by
  // now, so this Save writes it back too.
  if (!store.HasKey(STORE_KEY)) {
    Save();
    return;
  }
  ApplyStoredItems(store.GetString(STORE_KEY));
}

void ShopData::ApplyStoredItems(const std::string& text) {
  Json parsed = Json::parse(text, nullptr, false);
  // Valid JSON that is not an object, such as a bare number or an array, is treated like broken
  // text: it is set aside before a later Save overwrites the key.
  if (parsed.is_discarded() || !parsed.is_object()) {
    const std::string aside = engine::Store::Instance().KeepAside(STORE_KEY);
    engine::Log::Warning("ShopData: the stored \"items\" text does not parse; it is kept under \"" + aside +
                         "\" and the balance starts empty");
    return;
  }
  auto g = parsed.find("gems");
  // Gems may be negative here, unlike the item counts below.
  gems = g != parsed.end() && g->is_number() ? TruncToInt(g->get<double>()) : 0;
  auto ads = parsed.find("hasDisabledAds");
  if (ads != parsed.end() && ads->is_boolean()) hasDisabledAds = ads->get<bool>();
  auto inv = parsed.find("inventory");
  if (inv != parsed.end() && inv->is_object()) {
    // The list is cleared only when a stored inventory object exists to replace it.
    inventory.clear();
    for (auto it = inv->begin(); it != inv->end(); ++it) {
      if (!it.value().is_number()) {
        engine::Log::Warning("ShopData: the stored count of \"" + it.key() + "\" is not a number; skipped");
        continue;
      }
      // CountOf adds an entry for a name it has not seen, so the stored order is kept, and so are
      // names that match no known item. A stored -2 becomes 0.
      CountOf(it.key()) = std::max(0, TruncToInt(it.value().get<double>()));
    }
  }
  unknownItemsFields = Json::object();
  for (auto it = parsed.begin(); it != parsed.end(); ++it)
    if (it.key() != "gems" && it.key() != "hasDisabledAds" && it.key() != "inventory")
      unknownItemsFields[it.key()] = it.value();
}

std::string ShopData::ToJson() {
  Json j = Json::object();
  j["gems"] = gems;
  j["hasDisabledAds"] = hasDisabledAds;
  Json inv = Json::object();
  for (const auto& [name, count] : inventory) inv[name] = count;
  j["inventory"] = inv;
  // These cannot overwrite the three known members, because ApplyStoredItems leaves those names
  // out when it collects them.
  for (auto it = unknownItemsFields.begin(); it != unknownItemsFields.end(); ++it) j[it.key()] = it.value();
  return j.dump();
}

void ShopData::Save() {
  // Without this guard, a Save before Load would replace the stored balance with the program's
  // starting values.
  if (!isLoaded) return;
  engine::Store& store = engine::Store::Instance();
  store.SetString(STORE_KEY, ToJson());
  if (zizazavurItemToRedeem) {
    Json r = Json::object();
    r["email"] = zizazavurItemToRedeem->email;
    r["transactionId"] = zizazavurItemToRedeem->transactionId;
    r["itemId"] = zizazavurItemToRedeem->itemId;
    r["hasBeenRedeemed"] = zizazavurItemToRedeem->hasBeenRedeemed;
    for (auto it = unknownRedeemFields.begin(); it != unknownRedeemFields.end(); ++it) r[it.key()] = it.value();
    store.SetString(REDEEM_STORE_KEY, r.dump());
  }
  store.Save();
}

// Finds the count by name and appends a zero entry when there is none. The reference points into
// the vector, so it must not be kept across another call that may append.
int& ShopData::CountOf(const std::string& name) {
  for (auto& [key, count] : inventory)
    if (key == name) return count;
  inventory.emplace_back(name, 0);
  return inventory.back().second;
}

int ShopData::GetGems() {
  Load();
  return gems;
}

// The pointer leads into the loaded catalogue and is valid until that is replaced, by
// ResetStaticState or by a Load after SetResourcePath. Null means the catalogue lacks the item.
const ShopData::ItemData* ShopData::GetItemData(Item item) {
  Load();
  for (const auto& d : data.items)
    if (d.item == item) return &d;
  return nullptr;
}

int ShopData::GetNumberOfItemInInventory(Item item) {
  for (const auto& [key, count] : inventory)
    if (key == ItemName(item)) return count;
  return 0;
}

int ShopData::GetItemCount(Item item) {
  Load();
  return GetNumberOfItemInInventory(item);
}

void ShopData::BuyItem(Item item) {
  Load();
  const ItemData* d = GetItemData(item);
  // An item missing from the catalogue has no price and is not for sale either.
  if (!d || d->cost > MAX_BUYABLE_COST) return;
  // Negating the cost cannot overflow, since LoadResource admits no negative cost. Nothing stops
  // the balance at zero: 50 gems less a cost of 80 leaves -30.
  gems = SaturatingAdd(gems, -d->cost);
  int& count = CountOf(ItemName(item));
  count = SaturatingAdd(count, 1);
  Save();
}

void ShopData::Resource::BuyItemButton(const std::string& itemName) const {
  for (const auto& d : items)
    if (ItemName(d.item) == itemName) {
      // The name is looked up in this object's items, but BuyItem takes the price from the loaded
      // ShopData::data.
      BuyItem(d.item);
      return;
    }
}

bool ShopData::ConsumeItem(Item item) {
  Load();
  for (auto& [key, count] : inventory)
    if (key == ItemName(item)) {
      // An entry stays in the list at count 0, so it gets the same answer as an absent one, and
      // neither case writes the store.
      if (count <= 0) return false;
      --count;
      Save();
      return true;
    }
  return false;
}

void ShopData::GiveGems(int amount, bool hasAnimation) {
  Load();
  // The old balance is taken before the addition so that the effect can run from one value to the
  // other. At the upper limit it shows the clamped balance, not the full amount.
  const int old = gems;
  gems = SaturatingAdd(gems, amount);
  Save();
  if (!hasAnimation) return;
  PlayRewardGems(old, gems);
  if (rewardEffects.shopGemsArrived) rewardEffects.shopGemsArrived();
}

void ShopData::AddItem(Item item, int count) {
  Load();
  int& owned = CountOf(ItemName(item));
  owned = SaturatingAdd(owned, count);
  Save();
}

void ShopData::GiveItem(Item item, int count) {
  // The whole count is added and saved before the first effect starts, so the balance does not
  // depend on the callbacks. A count of 0 shows nothing.
  AddItem(item, count);
  if (!rewardEffects.item) return;
  for (int i = 0; i < count; ++i) {
    // A delay in [0, 0.4) so the cards do not all fly in at once.
    const float delay = static_cast<float>(engine::Random::Engine().NextU32() / 4294967296.0 * 0.4);
    rewardEffects.item(item, delay);
  }
}

int ShopData::GenerateGems(int /*levelFinishTime*/, int /*difficulty*/) {
  Load();
  const int lo = data.minGemsPerLevel, hi = data.maxGemsPerFinishedLevel;
  // r in [0, 1): the top of the range is never reached, so the reward lies in [lo, hi - 1].
  const double r = engine::Random::Engine().NextU32() / 4294967296.0;
  // With the default limits 2 and 10, r = 0.5 gives 0.5 * 8 + 2 = 6. When the limits are equal,
  // the result is that value.
  const int a = static_cast<int>(std::floor(r * (hi - lo) + lo));
  int amount = std::max(lo, std::min(hi, a));
  // Halving comes after the clamp and rounds down, so the reward may fall below the minimum: 6
  // becomes 3 and 2 becomes 1.
  if (CampaignData::IsInEndlessRotlingsMode()) amount /= 2;
  // The animation is turned off here because the effect below counts from 0 to the reward, whereas
  // GiveGems would show the old and new balance.
  GiveGems(amount, false);
  PlayRewardGems(0, amount);
  return amount;
}

std::optional<ShopData::Offer> ShopData::GetOffer(OfferType offerType) {
  Load();
  const auto& list = offerType == OfferType::ITEMS ? data.itemOffers : data.gemOffers;
  long long sum = 0;
  for (const auto& o : list) sum += o.chanceMultiplier;
  if (sum <= 0) return std::nullopt;
  // k lies in [0, sum - 1], and the first offer whose running total exceeds it wins. With weights
  // 1 and 3, k = 0 picks the first offer and k = 1, 2 or 3 the second. An offer of weight 0 leaves
  // the total unchanged and is not picked.
  const long long k = static_cast<long long>(engine::Random::Engine().NextU32() % static_cast<unsigned long long>(sum));
  long long running = 0;
  for (const auto& o : list) {
    running += o.chanceMultiplier;
    if (running > k) return o;
  }
  return std::nullopt;
}

const ShopData::InAppPurchaseData* ShopData::GetPurchaseData(const std::string& sku) {
  Load();
  for (const auto& p : data.inAppPurchaseData)
    if (p.sku == sku) return &p;
  return nullptr;
}

void ShopData::ZizazavurRedeemItem(const std::string& itemId, const std::string& transactionId) {
  Load();
  // Replaces any earlier record, redeemed or not. The email starts empty and is filled in by
  // ZizazavurSetEmail.
  zizazavurItemToRedeem = ZizazavurItemToRedeem{"", transactionId, itemId, false};
  unknownRedeemFields = Json::object();  // they described the purchase this one replaces
  Save();
}

std::optional<std::string> ShopData::CheckEmail(const std::string& email) {
  // The character functions require a value in the range of unsigned char; a plain char holding a
  // UTF-8 byte may be negative, hence the casts.
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  size_t b = 0, e = email.size();
  while (b < e && space(static_cast<unsigned char>(email[b]))) ++b;
  while (e > b && space(static_cast<unsigned char>(email[e - 1]))) --e;
  std::string t = email.substr(b, e - b);
  // The lengths are those of the trimmed text in bytes. The shortest address accepted is of the
  // form "a@b".
  if (t.size() < 3 || t.size() > 254) return std::nullopt;
  size_t at = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (std::isspace(c) || std::iscntrl(c) || c == 0x7f) return std::nullopt;
    if (c == '@') {
      // A second @ rejects the address, so the position found is the one separator.
      if (at != std::string::npos) return std::nullopt;
      at = i;
    }
  }
  // Text is needed on both sides of the @, so "@b.c" and "ab@" fail. A dot in the domain is not
  // required.
  if (at == std::string::npos || at == 0 || at + 1 == t.size()) return std::nullopt;
  return t;
}

bool ShopData::ZizazavurSetEmail(const std::string& email) {
  Load();
  std::optional<std::string> checked = CheckEmail(email);
  // False has two causes: an unacceptable address, or no record to attach it to.
  if (!checked || !zizazavurItemToRedeem) return false;
  zizazavurItemToRedeem->email = *checked;
  Save();
  return true;
}

void ShopData::ZizazavurFinalizeRequest() {
  Load();
  if (!zizazavurItemToRedeem) return;
  // The record is marked, not removed, so it is still stored and loaded on later runs.
  zizazavurItemToRedeem->hasBeenRedeemed = true;
  Save();
}

}  // namespace veloria
