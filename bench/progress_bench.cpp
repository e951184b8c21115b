// The campaign store under a battle's upgrade lookups: every unit built reads its upgrade
// levels through CampaignData, which loads the stored slot text each time. Reports one lookup
// with a small slot text and with a 1 MB one (a store grown by a newer build's fields); both
// should cost the same, since the text is parsed once per change, not once per lookup.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/store/MemoryStore.h"
#include "game/progress/CampaignData.h"

namespace {

void SetUpSlot(size_t extraBytes) {
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  veloria::CampaignData::ResetStaticState();
  veloria::CampaignData::SetResourcePath(std::string(VELORIA_CONTENT_DIR) + "/campaign/CampaignData.json");
  std::string text = R"({"level":5,"difficulty":1,"upgradePoints":3,"upgrades":{"miner_bag":2,"statue_health":1})";
  if (extraBytes > 0) text += R"(,"fromANewerBuild":")" + std::string(extraBytes, 'x') + "\"";
  text += "}";
  engine::Store::Instance().SetString("campaign0", text);
  engine::Store::Instance().Save();
}

void BM_UpgradeLookup(benchmark::State& state) {
  SetUpSlot(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(veloria::CampaignData::GetUpgradeLevel("miner_bag"));
  state.SetLabel(std::to_string(state.range(0)) + " extra bytes stored");
}
BENCHMARK(BM_UpgradeLookup)->Arg(0)->Arg(1 << 20);

// A save between lookups (a unit bought, a tip shown): the next lookup reads the text again.
void BM_UpgradeLookupAfterASave(benchmark::State& state) {
  SetUpSlot(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    veloria::CampaignData::Save();
    benchmark::DoNotOptimize(veloria::CampaignData::GetUpgradeLevel("miner_bag"));
  }
}
BENCHMARK(BM_UpgradeLookupAfterASave)->Arg(0)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
