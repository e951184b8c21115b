// The redemption form through the real program: a stored purchase that waits for its address
// opens the form on the shop, a person types an address with the keyboard, a bad one is
// refused, the good one is what the store keeps afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/store/SqliteStore.h"
#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program_run::ExpectPicture;
using program_run::Result;
using program_run::ScriptPath;

const char* const REDEEM_KEY = "zizazavurItemToRedeem";

void SeedStore(const fs::path& data, const std::string& record) {
  fs::create_directories(data);
  auto store = engine::OpenGameStore(data);
  ASSERT_NE(store, nullptr);
  store->SetString(REDEEM_KEY, record);
  store->SetInt("hasSeenShopWelcome", 1);
  ASSERT_TRUE(store->Save());
}

nlohmann::json StoredRecord(const fs::path& data) {
  auto store = engine::OpenGameStore(data);
  if (!store || !store->HasKey(REDEEM_KEY)) return {};
  return nlohmann::json::parse(store->GetString(REDEEM_KEY), nullptr, false);
}

}  // namespace

TEST(ShopRedeemWalkTest, TypedAddressIsRefusedUntilValidThenStoredAndTheThanksShow) {
  const fs::path folder = program_run::ShotFolder("shop-redeem");
  SeedStore(folder / "data", R"({"email":"","transactionId":"T-1","itemId":"prize","hasBeenRedeemed":false})");
  const Result r = program_run::Play(folder, "--scene Shop --script '" + ScriptPath("shop_redeem.script").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* shot : {"redeem_1_form.png", "redeem_2_refused.png", "redeem_3_thanks.png"}) ExpectPicture(folder / shot);
  // The address belongs to the store, never to the log.
  EXPECT_EQ(r.output.find("veloria.test"), std::string::npos) << r.output;

  const nlohmann::json record = StoredRecord(folder / "data");
  EXPECT_EQ(record.value("email", ""), "player@veloria.test");
  EXPECT_EQ(record.value("transactionId", ""), "T-1");
  EXPECT_FALSE(record.value("hasBeenRedeemed", true));
}

// Redeemed already, or none at all: the shop opens without the form.
TEST(ShopRedeemWalkTest, TheFormStaysHiddenWithoutAWaitingPurchase) {
  for (const char* record : {R"({"email":"a@b.c","transactionId":"T","itemId":"i","hasBeenRedeemed":true})", ""}) {
    SCOPED_TRACE(record);
    const fs::path folder = program_run::ShotFolder("shop-redeem-none");
    if (*record) SeedStore(folder / "data", record);
    const fs::path script = folder / "hidden.script";
    {
      std::FILE* f = std::fopen(script.c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fputs("expect-scene Shop\ntap ShopScreen/ZizazavurPanel/Plate/CollectEmail/Redeem\n", f);
      std::fclose(f);
    }
    const Result r = program_run::Play(folder, "--scene Shop --script '" + script.string() + "'");
    // The tap finds nothing to press: the panel is not on screen.
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("ZizazavurPanel"), std::string::npos) << r.output;
  }
}
