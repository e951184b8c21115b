// One stored record read from whatever a damaged, foreign or hand-edited store may hold: the
// input is the record's text; its other keys get numbers, texts or nothing from the same bytes.
// Reading must never crash; reading and saving twice must leave the same values; and a text
// that reads as an object keeps every field it had (a field this build does not know belongs
// to a newer one) unless the whole text was kept aside as damaged.
// VELORIA_FUZZ_RECORD names the record (a name of StoredRecords()).
#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "fuzz/FuzzSupport.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "soak/StoredRecords.h"

namespace {

using veloria::hardening::StoredRecord;

// The keys that hold a JSON text get the input itself, so that seeds made of real stored
// texts reach the parser whole.
// One campaign slot is enough: every slot is read by the same code.
const std::set<std::string>& TextKeys() {
  static const std::set<std::string> keys = {"campaign0",    "items",      "zizazavurItemToRedeem",
                                             "achievements", "tournament", "endlessRotlings_units",
                                             "endlessRotlings_unitsSeen"};
  return keys;
}

// The campaign slots the game writes: the menu's three, the tournament's and the night
// survival's. The numbers between are read and written by the same code as slot 0 under another
// key; filling them as well only multiplied the cost of every run, so they stay empty here.
bool Filled(const std::string& key) {
  static const std::string prefix = "campaign";
  if (key.rfind(prefix, 0) != 0) return true;
  const int slot = std::stoi(key.substr(prefix.size()));
  return slot <= 2 || slot == veloria::CampaignData::TOURNAMENT_SAVE_SLOT ||
         slot == veloria::CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT;
}

// The shop's catalogue is content with a fuzzer of its own; reading the real one for every
// input would be most of this target's time. The stored items do not depend on it.
void UseSmallCatalogue() {
  static const uint8_t catalogue[] = "{\"items\":[]}";
  veloria::ShopData::SetResourcePath(veloria::fuzz::WriteInput(catalogue, sizeof catalogue - 1, "ShopData.json").string());
}

// The first field of `input` that the saved text of `key` no longer has; empty when none is
// missing or the text was kept aside whole.
std::string LostField(const engine::MemoryStore& store, const std::string& key, const std::string& input) {
  const auto in = nlohmann::ordered_json::parse(input, nullptr, false);
  if (!in.is_object()) return "";
  for (const auto& [name, value] : store.saved())
    if ((name.rfind(key + ".damaged", 0) == 0 || name.rfind(key + "_damaged", 0) == 0) && value.textValue == input) return "";
  const auto it = store.saved().find(key);
  if (it == store.saved().end()) return "";  // deleted as a whole: not a field lost
  const auto out = nlohmann::ordered_json::parse(it->second.textValue, nullptr, false);
  if (!out.is_object()) return "";
  for (const auto& [field, v] : in.items())
    if (!out.contains(field)) return field;
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  static const StoredRecord* record = veloria::hardening::FindStoredRecord(VELORIA_FUZZ_RECORD);
  if (!record) veloria::fuzz::Fail("no stored record named " VELORIA_FUZZ_RECORD);
  static const bool catalogue = (UseSmallCatalogue(), true);
  (void)catalogue;

  auto owned = std::make_unique<engine::MemoryStore>();
  engine::MemoryStore& store = *owned;
  engine::Store::SetInstance(std::move(owned));
  FuzzedDataProvider bytes(data, size);
  const std::string text(veloria::fuzz::Text(data, size));
  for (const std::string& key : record->keys) {
    if (!Filled(key)) continue;
    if (TextKeys().count(key)) {
      store.SetString(key, text);
      continue;
    }
    // The other slots and the scalar keys: nothing, a number or a short text.
    switch (bytes.ConsumeIntegralInRange(0, 3)) {
      case 0: break;
      case 1: store.SetInt(key, bytes.ConsumeIntegral<int>()); break;
      case 2: store.SetFloat(key, bytes.ConsumeFloatingPoint<float>()); break;
      default: store.SetString(key, bytes.ConsumeRandomLengthString(64)); break;
    }
  }
  if (std::string broken = veloria::hardening::CheckRoundTrip(*record); !broken.empty()) veloria::fuzz::Fail(broken);
  for (const std::string& key : record->keys)
    if (TextKeys().count(key))
      if (std::string field = LostField(store, key, text); !field.empty())
        veloria::fuzz::Fail(record->name + ": a save dropped the field \"" + field + "\" of \"" + key + "\"");
  record->reset();
  engine::Store::SetInstance(nullptr);
  return 0;
}
