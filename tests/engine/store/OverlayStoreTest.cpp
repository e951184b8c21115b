// The store laid over another: reads fall through to the base until the overlay changes a
// key, deletions hide the base's values, and nothing ever reaches the base.
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/MemoryStore.h"
#include "engine/store/OverlayStore.h"

namespace engine {
namespace {

struct Layered {
  MemoryStore* base;
  std::unique_ptr<OverlayStore> overlay;
};

Layered Make() {
  auto base = std::make_unique<MemoryStore>();
  base->SetInt("gems", 40);
  base->SetFloat("volume", 0.5f);
  base->SetString("items", "{\"BLADEKIN_RAGE\":2}");
  base->Save();
  MemoryStore* raw = base.get();
  return {raw, std::make_unique<OverlayStore>(std::move(base))};
}

TEST(OverlayStoreTest, ReadsFallThroughUntilTheOverlayWritesAndTheBaseNeverChanges) {
  Layered s = Make();
  EXPECT_EQ(s.overlay->GetInt("gems"), 40);
  EXPECT_FLOAT_EQ(s.overlay->GetFloat("volume"), 0.5f);
  EXPECT_EQ(s.overlay->GetString("items"), "{\"BLADEKIN_RAGE\":2}");
  EXPECT_FALSE(s.overlay->HasKey("level"));

  s.overlay->SetInt("gems", 7);
  s.overlay->SetString("items", "{}");
  s.overlay->SetInt("level", 4);
  EXPECT_TRUE(s.overlay->Save());
  EXPECT_FALSE(s.overlay->HasPendingChanges());
  EXPECT_EQ(s.overlay->GetInt("gems"), 7);
  EXPECT_EQ(s.overlay->GetString("items"), "{}");
  EXPECT_EQ(s.overlay->GetInt("level"), 4);
  // The base holds what it held, saved and unsaved alike.
  EXPECT_EQ(s.base->GetInt("gems"), 40);
  EXPECT_EQ(s.base->GetString("items"), "{\"BLADEKIN_RAGE\":2}");
  EXPECT_FALSE(s.base->HasKey("level"));
  EXPECT_FALSE(s.base->HasPendingChanges());
}

TEST(OverlayStoreTest, DeletionsHideTheBaseValueAndAWriteBringsTheKeyBack) {
  Layered s = Make();
  s.overlay->DeleteKey("gems");
  EXPECT_FALSE(s.overlay->HasKey("gems"));
  EXPECT_EQ(s.overlay->GetInt("gems", -1), -1);
  EXPECT_EQ(s.overlay->GetFloat("volume"), 0.5f);  // the other keys still show through
  s.overlay->SetInt("gems", 3);
  EXPECT_EQ(s.overlay->GetInt("gems"), 3);

  s.overlay->DeleteAll();
  for (const char* key : {"gems", "volume", "items"}) EXPECT_FALSE(s.overlay->HasKey(key)) << key;
  EXPECT_EQ(s.overlay->GetString("items", "none"), "none");
  s.overlay->SetFloat("volume", 1);
  EXPECT_FLOAT_EQ(s.overlay->GetFloat("volume"), 1);
  EXPECT_EQ(s.base->GetInt("gems"), 40);
  EXPECT_TRUE(s.base->HasKey("items"));
}

}  // namespace
}  // namespace engine
