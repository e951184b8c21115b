// One event, one transaction: the saves made inside a batch scope are written together when
// the outermost scope ends, and a kill before that leaves none of them.
#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

// Each test installs a store as the global instance, writes through Store::Instance() inside or
// outside StoreBatch scopes, and then checks what was really written. The fixture gives ownership
// of a MemoryStore to Store and keeps a raw pointer for the counters that tests read. The last
// test uses a database file instead, with further connections to see what has been committed.
class StoreBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<MemoryStore>();
    store = owned.get();
    Store::SetInstance(std::move(owned));
  }
  void TearDown() override { Store::SetInstance(nullptr); }
  // Non-owning: SetUp takes it before the move empties owned, and it is meant for use only until
  // TearDown replaces the instance.
  MemoryStore* store = nullptr;
};

TEST_F(StoreBatchTest, NestedScopesWriteOnceWhenTheOutermostEnds) {
  {
    StoreBatch outer;
    Store::Instance().SetInt("level", 2);
    EXPECT_TRUE(Store::Instance().Save());
    {
      StoreBatch inner;
      Store::Instance().SetInt("points", 4);
      Store::Instance().Save();
    }
    EXPECT_EQ(store->saveCount(), 0) << "the inner scope's end is not the event's end";
    EXPECT_TRUE(store->saved().empty());
    Store::Instance().SetFloat("time", 12.5f);
    Store::Instance().Save();
  }
  EXPECT_EQ(store->saveCount(), 1);
  EXPECT_EQ(store->saved().size(), 3u);
  EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(StoreBatchTest, AScopeWithoutSavesWritesNothingAndSavesAfterItAreImmediate) {
  { StoreBatch batch; Store::Instance().SetInt("unsaved", 1); }
  EXPECT_EQ(store->saveCount(), 0) << "a scope commits only what someone asked to save";
  EXPECT_TRUE(store->HasPendingChanges());
  // The value left pending by the closed scope goes out with this save, at once, as no batch is
  // open.
  Store::Instance().Save();
  EXPECT_EQ(store->saveCount(), 1);
}

TEST_F(StoreBatchTest, RevisionMovesWithEveryWriteAndDiffersBetweenStores) {
  const uint64_t start = Store::Instance().revision();
  Store::Instance().SetString("a", "x");
  const uint64_t afterWrite = Store::Instance().revision();
  EXPECT_NE(afterWrite, start);
  Store::Instance().Save();
  EXPECT_EQ(Store::Instance().revision(), afterWrite) << "a save changes no value";
  // No write was made here, yet its revision must still differ, so equal revisions never mean two
  // different stores.
  MemoryStore other;
  EXPECT_NE(other.revision(), afterWrite);
}

TEST(StoreBatchFile, ABatchOnTheFileIsOneTransaction) {
  // Inside namespace engine, testing means engine::testing. Declared first, the folder is
  // destroyed last, after reader.
  testing::TempFolder dir;
  Store::SetInstance(SqliteStore::Open(dir / "store.db"));
  {
    StoreBatch batch;
    Store::Instance().SetInt("level", 3);
    Store::Instance().Save();
    // A second connection sees nothing of the batch before it ends.
    EXPECT_FALSE(SqliteStore::Open(dir / "store.db", true)->HasKey("level"));
    Store::Instance().SetInt("points", 6);
    Store::Instance().Save();
  }
  auto reader = SqliteStore::Open(dir / "store.db", true);
  EXPECT_EQ(reader->GetInt("level"), 3);
  EXPECT_EQ(reader->GetInt("points"), 6);
  Store::SetInstance(nullptr);
}

}  // namespace
}  // namespace engine
