// The in-memory store behaves like the file store: typed reads with defaults, changes pending
// until Save(), a failed save keeps them; and the instance the game uses can be swapped.
#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MemoryStore, ReadOfAnotherTypeOrMissingKeyAnswersTheDefault) {
  MemoryStore store;
  store.SetString("text", "5");
  store.SetFloat("float", 2.5f);
  store.SetInt("int", 4);
  EXPECT_EQ(store.GetInt("text", -1), -1);
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetFloat("int", -1), -1);
  EXPECT_EQ(store.GetString("int", "none"), "none");
  EXPECT_EQ(store.GetInt("missing", 500), 500);
  EXPECT_TRUE(store.HasKey("text"));
  // A key written with another type takes the new type.
  store.SetInt("text", 6);
  EXPECT_EQ(store.GetInt("text"), 6);
}

TEST(MemoryStore, ChangesAreSavedOnlyBySaveAndSurviveAFailedSave) {
  MemoryStore store;
  store.SetInt("a", 1);
  EXPECT_TRUE(store.saved().empty());
  store.SetFailSaves(true);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.HasPendingChanges());
  store.SetFailSaves(false);
  EXPECT_TRUE(store.Save());
  ASSERT_EQ(store.saved().count("a"), 1u);
  store.DeleteAll();
  store.SetInt("b", 2);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.saved().size(), 1u);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.saved().count("a"), 0u);
  EXPECT_EQ(store.saved().count("b"), 1u);
}

TEST(StoreInstance, StartsInMemoryAndCanBeReplaced) {
  Store::SetInstance(nullptr);
  EXPECT_NE(dynamic_cast<MemoryStore*>(&Store::Instance()), nullptr);
  auto replacement = std::make_unique<MemoryStore>();
  MemoryStore* raw = replacement.get();
  Store::SetInstance(std::move(replacement));
  Store::Instance().SetInt("x", 3);
  EXPECT_EQ(raw->GetInt("x"), 3);
  Store::SetInstance(nullptr);
}

}  // namespace
}  // namespace engine
