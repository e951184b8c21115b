// The file store: values survive a restart, a save is all or nothing (even under kill -9),
// a damaged file is moved aside and never deleted, a failed save keeps the changes.
#include "engine/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/DataDirLock.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

using engine::testing::TempFolder;

// Drives the store through its own interface, then looks at the file from outside it, with raw
// byte access or a second SQLite connection, to see what was really written. A typical test saves
// in an inner block, so that the store is closed at its end, then damages or inspects the file and
// opens it again. The last test goes further and kills a forked writer in the middle of its work.
// Each test has its own temporary folder, so no state passes between them.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening for both reading and writing keeps the existing content, so bytes outside the written
// range stay as they were; that is what lets a caller damage part of a file. This mode fails when
// the file is missing, and the second open then creates it.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(file, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL through a second connection, as another program touching the file would.
void ExecOnFile(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before SQLite's buffer is freed, and the connection is closed before the
  // assertion, which returns from the function when it fails.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Answers "ok" for a sound database. The file is opened read-only, so the check cannot create a
// missing file; if the query gives no row, the text stays "no answer".
std::string IntegrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
  std::string result = "no answer";
  sqlite3_exec(db, "PRAGMA integrity_check", [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) = values[0] ? values[0] : "";
    // A value other than 0 would make sqlite3_exec stop with an error.
    return 0;
  }, &result, nullptr);
  sqlite3_close(db);
  return result;
}

TEST(SqliteStore, IntFloatAndTextSurviveCloseAndReopen) {
  TempFolder dir;
  // The length is given because a plain C string would end at the zero byte: 4 + 1 + 4 = 9
  // characters.
  const std::string withNul("zero\0byte", 9);
  const std::string large(300000, 'x');
  struct IntCase { const char* key; int value; };
  struct FloatCase { const char* key; float value; };
  struct TextCase { const char* key; std::string value; };
  const IntCase ints[] = {{"zero", 0}, {"min", std::numeric_limits<int>::min()},
                          {"max", std::numeric_limits<int>::max()}, {"isEffectsEnabled", 1}};
  const FloatCase floats[] = {{"tenth", 0.1f}, {"negative", -12.5f}, {"tiny", 1e-38f},
                              {"endlessRotlings_statueHealthLost", 500.0f}, {"max", 3.4e38f}};
  const TextCase texts[] = {{"empty", ""}, {"json", R"({"level":3,"upgrades":{"miner_bag":2}})"},
                            {"chinese", "黄金不足!免费获取黄金!"}, {"nul", withNul}, {"large", large}};
  {
    auto store = SqliteStore::Open(dir / "store.db");
    ASSERT_TRUE(store);
    // The prefix keeps the types apart: "max" is both an int and a float case, and without it the
    // later write would replace the earlier one.
    for (auto& c : ints) store->SetInt(std::string("i.") + c.key, c.value);
    for (auto& c : floats) store->SetFloat(std::string("f.") + c.key, c.value);
    for (auto& c : texts) store->SetString(std::string("t.") + c.key, c.value);
    ASSERT_TRUE(store->Save());
  }
  auto store = SqliteStore::Open(dir / "store.db");
  ASSERT_TRUE(store);
  // The defaults 7 and "?" are not among the stored values, so a lost key cannot pass as a match.
  for (auto& c : ints) EXPECT_EQ(store->GetInt(std::string("i.") + c.key, 7), c.value) << c.key;
  // Bit for bit: 0.1f must come back as 0.1f, not as a neighbour.
  for (auto& c : floats) EXPECT_EQ(store->GetFloat(std::string("f.") + c.key, 7), c.value) << c.key;
  for (auto& c : texts) EXPECT_EQ(store->GetString(std::string("t.") + c.key, "?"), c.value) << c.key;
  EXPECT_EQ(IntegrityOf(dir / "store.db"), "ok");
}

TEST(SqliteStore, OnlySavedChangesReachTheFile) {
  TempFolder dir;
  {
    auto store = SqliteStore::Open(dir / "store.db");
    store->SetInt("kept", 1);
    store->SetInt("deleted", 2);
    ASSERT_TRUE(store->Save());
    // Three kinds of change are left pending: a deletion, an overwrite and a new key. The store
    // then goes out of scope without a save, so the file must still hold the values 1 and 2.
    store->DeleteKey("deleted");
    store->SetInt("kept", 3);
    store->SetInt("never saved", 4);
    // The reads of this run already see the pending changes.
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetInt("kept"), 3);
  }
  auto store = SqliteStore::Open(dir / "store.db");
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_EQ(store->GetInt("deleted"), 2);
  EXPECT_FALSE(store->HasKey("never saved"));
}

TEST(SqliteStore, DeleteAllThenSetIsOneSave) {
  TempFolder dir;
  {
    auto store = SqliteStore::Open(dir / "store.db");
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Save());
    store->DeleteAll();
    // Set after the wipe, so the save must apply the wipe first and keep this value; the other
    // order would lose it.
    store->SetInt("b", 5);
    EXPECT_FALSE(store->HasKey("a"));
    ASSERT_TRUE(store->Save());
  }
  auto store = SqliteStore::Open(dir / "store.db");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 5);
}

TEST(SqliteStore, FailedSaveLeavesEveryChangePendingAndWritesNothing) {
  TempFolder dir;
  auto store = SqliteStore::Open(dir / "store.db");
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Save());
  // Another writer makes the upsert of "b" fail inside our transaction.
  ExecOnFile(dir / "store.db",
             "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'b' "
             "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  // The trigger lets this key through and refuses only the next one, so the transaction fails with
  // part of its work done.
  store->SetInt("a", 10);
  store->SetInt("b", 20);
  // This key was never stored; deleting it adds a deletion to the pending changes.
  store->DeleteKey("gone");
  Log::Clear();
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(Log::Contains("failed"));
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("a"), 10);
  {
    // "a" was written first in the same transaction: it must not have reached the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "store.db").c_str(), &db), SQLITE_OK);
    // Starts at a value the table never holds, so a missing row is not taken for the saved 1.
    int a = -1;
    sqlite3_exec(db, "SELECT value FROM kv WHERE key = 'a'", [](void* out, int, char** v, char**) {
      *static_cast<int*>(out) = std::atoi(v[0]);
      return 0;
    }, &a, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(a, 1);
  }
  ExecOnFile(dir / "store.db", "DROP TRIGGER refuse;");
  // Nothing is set again here: the changes kept from the failed save must be enough for this one.
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->HasPendingChanges());
  // Closed before the file is opened again, so that the values read below come from the file.
  store.reset();
  auto reopened = SqliteStore::Open(dir / "store.db");
  EXPECT_EQ(reopened->GetInt("a"), 10);
  EXPECT_EQ(reopened->GetInt("b"), 20);
}

// Each case damages a good store file in its own way.
struct Damage {
  // Becomes the suffix of the test's name, so it has to be unique and made of characters that
  // GoogleTest accepts there.
  const char* name;
  void (*apply)(const std::filesystem::path& file);
};

const Damage DAMAGES[] = {
    {"GarbageOverTheWholeFile",
     [](const std::filesystem::path& file) {
       std::string garbage(ReadBytes(file).size(), '\0');
       // A fixed seed gives the same garbage on every run, so a failure can be repeated.
       Random random(3);
       for (char& c : garbage) c = static_cast<char>(random.NextU32());
       WriteBytes(file, garbage);
     }},
    {"GoodHeaderBrokenPages",
     [](const std::filesystem::path& file) {
       // Keep page 1 (the header and the schema); scribble over the table's pages.
       std::string bytes = ReadBytes(file);
       // Needs a file larger than one 4096-byte page, or the subtraction would wrap around. A file
       // of 20480 bytes gets 16384 bytes of garbage, starting at offset 4096.
       std::string garbage(bytes.size() - 4096, '\x5a');
       WriteBytes(file, garbage, 4096);
     }},
    {"TextFile", [](const std::filesystem::path& file) {
       // Removed first because WriteBytes overwrites in place: the short text would otherwise be
       // followed by the rest of the old database.
       std::filesystem::remove(file);
       WriteBytes(file, "this is not a database\n");
     }},
};

class DamagedStoreFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreFile, IsMovedAsideWithAClearMessageAndAFreshStoreWorks) {
  TempFolder dir;
  const auto file = dir / "store.db";
  {
    auto store = SqliteStore::Open(file);
    // 200 values of 100 bytes are about 20 kB, enough to spread the table over several pages for
    // the case that spares the first one.
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    ASSERT_TRUE(store->Save());
  }
  GetParam().apply(file);
  // Taken after the damage and before the store sees the file, so it can show that moving the file
  // changed no byte.
  const std::string damagedBytes = ReadBytes(file);

  Log::Clear();
  auto store = SqliteStore::Open(file);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->movedAside());
  const auto aside = *store->movedAside();
  EXPECT_EQ(aside.parent_path(), dir.path());
  EXPECT_EQ(aside.filename().string().rfind("store.db.damaged-", 0), 0u) << aside;
  EXPECT_EQ(ReadBytes(aside), damagedBytes) << "the damaged file must be kept as it was";
  bool namesBoth = false;
  for (const auto& line : Log::Lines())
    namesBoth |= line.find(file.string()) != std::string::npos && line.find(aside.string()) != std::string::npos;
  EXPECT_TRUE(namesBoth) << "one error line names both the file and where it went";

  EXPECT_FALSE(store->HasKey("key1"));
  store->SetInt("fresh", 1);
  ASSERT_TRUE(store->Save());
  store.reset();
  auto reopened = SqliteStore::Open(file);
  ASSERT_TRUE(reopened);
  // The replacement is a sound store file: a later start must open it normally and not move it as
  // well.
  EXPECT_FALSE(reopened->movedAside());
  EXPECT_EQ(reopened->GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreFile, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, SecondDamageInTheSameSecondGetsItsOwnName) {
  TempFolder dir;
  const auto file = dir / "store.db";
  std::filesystem::path first, second;
  for (auto* out : {&first, &second}) {
    // The first round creates the file. In the second the fresh store file is already there, and
    // the text overwrites its first 79 bytes, the SQLite signature among them.
    WriteBytes(file, "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage");
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store && store->movedAside());
    *out = *store->movedAside();
  }
  // With equal names the second move could replace the first damaged file, and the data in it
  // would be gone.
  EXPECT_NE(first, second);
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(second));
}

TEST(SqliteStore, FileFromANewerBuildIsLeftAloneAndTheGameFallsBackToMemory) {
  TempFolder dir;
  const auto file = dir / "store.db";
  {
    auto store = SqliteStore::Open(file);
    store->SetInt("campaignProgress", 9);
    ASSERT_TRUE(store->Save());
  }
  // Stands for a later schema: 99 is above the version this store knows.
  ExecOnFile(file, "PRAGMA user_version = 99;");
  const std::string before = ReadBytes(file);
  Log::Clear();
  // A newer file is refused, not treated as damage, so there is no store to use. OpenGameStore
  // then supplies one in memory, and the bytes compared below show that the file was neither
  // upgraded nor rewritten.
  EXPECT_FALSE(SqliteStore::Open(file));
  auto fallback = OpenGameStore(dir.path());
  ASSERT_TRUE(dynamic_cast<MemoryStore*>(fallback.get()));
  EXPECT_TRUE(Log::Contains("newer version"));
  EXPECT_FALSE(fallback->SavesOffReason().empty()) << "a run whose wins cannot be kept must say so";
  EXPECT_EQ(ReadBytes(file), before);
  // Only the folder's lock file joins the store.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(entry.path().filename() == "store.db" || entry.path().filename() == DataDirLock::FILE_NAME)
        << entry.path();
}

TEST(SqliteStore, SchemaVersionIsRecordedInTheFile) {
  TempFolder dir;
  // The temporary store is destroyed at the end of this statement; opening alone must have created
  // the file and recorded its version.
  SqliteStore::Open(dir / "store.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "store.db").c_str(), &db), SQLITE_OK);
  int version = 0;
  sqlite3_exec(db, "PRAGMA user_version", [](void* out, int, char** v, char**) {
    *static_cast<int*>(out) = std::atoi(v[0]);
    return 0;
  }, &version, nullptr);
  std::string mode;
  // WAL mode is stored in the database file, so a new connection reports it without setting it.
  sqlite3_exec(db, "PRAGMA journal_mode", [](void* out, int, char** v, char**) {
    *static_cast<std::string*>(out) = v[0];
    return 0;
  }, &mode, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(version, SqliteStore::SCHEMA_VERSION);
  EXPECT_EQ(mode, "wal");
}

// Another program holding the file's write lock for a moment: the save waits and goes through.
TEST(SqliteStore, ASaveWaitsForABriefLockHeldByAnotherWriter) {
  TempFolder dir;
  const auto file = dir / "store.db";
  auto store = SqliteStore::Open(file);
  store->SetInt("level", 1);
  ASSERT_TRUE(store->Save());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes the write lock at once, without waiting for a first write, so the save below is sure to
  // meet it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  store->SetInt("level", 2);
  EXPECT_TRUE(store->Save()) << "the save must wait for the lock, not fail at once";
  // Joined before the close because the thread still uses this connection for its COMMIT.
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(SqliteStore::Open(file, true)->GetInt("level"), 2);
}

// Rows a foreign writer could leave that do not fit our table: the file is damage.
TEST(SqliteStore, RowsThatDoNotFitTheTableAreDamageAndTheFileIsMovedAside) {
  struct Case { const char* name; const char* sql; };
  // Each row is added to an unconstrained copy of the table, which then takes the name kv. The
  // good row "kept" is copied too, so the file holds sound and unsound rows side by side.
  const Case cases[] = {
      {"null key", "INSERT INTO kv2 VALUES (NULL, 0, 1);"},
      {"blob key", "INSERT INTO kv2 VALUES (x'00ff', 0, 1);"},
      {"text type", "INSERT INTO kv2 VALUES ('level', 'int', 1);"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const auto file = dir / "store.db";
    {
      auto store = SqliteStore::Open(file);
      store->SetInt("kept", 5);
      ASSERT_TRUE(store->Save());
    }
    // The same table without its constraints, as another program might have made it.
    ExecOnFile(file, std::string("CREATE TABLE kv2 (key, type, value);INSERT INTO kv2 SELECT * FROM kv;") + c.sql +
                         "DROP TABLE kv;ALTER TABLE kv2 RENAME TO kv;");
    Log::Clear();
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store) << c.name;
    ASSERT_TRUE(store->movedAside()) << c.name;
    EXPECT_TRUE(Log::Contains("moved to")) << c.name;
    // One bad row condemns the whole file: the fresh store does not carry over the sound rows.
    EXPECT_FALSE(store->HasKey("kept"));
    const std::filesystem::path aside = *store->movedAside();
    store.reset();
    EXPECT_FALSE(SqliteStore::Open(aside, true)) << "the kept file is the damaged one, unchanged";
  }
}

TEST(SqliteStore, AValueOfAnUnknownTypeIsKeptAsideBeforeAnythingCanOverwriteIt) {
  TempFolder dir;
  const auto file = dir / "store.db";
  {
    auto store = SqliteStore::Open(file);
    store->SetInt("other", 1);
    ASSERT_TRUE(store->Save());
  }
  // The type here is a number, only one the store does not know. Unlike the rows of the previous
  // test, this affects a single key and the file stays in use.
  ExecOnFile(file, "INSERT INTO kv VALUES ('isMusicEnabled', 7, 'from a newer build');");
  Log::Clear();
  {
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->movedAside());
    EXPECT_FALSE(store->HasKey("isMusicEnabled"));
    EXPECT_TRUE(Log::Contains("isMusicEnabled.damaged-")) << "the warning names where the value went";
    // Writes under the original name. The unknown value has been given another key by now, so this
    // save cannot replace it.
    store->SetInt("isMusicEnabled", 0);
    ASSERT_TRUE(store->Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string kept;
  // Joins type and value into one text, so a single comparison shows that both were kept: 7 and
  // the text give "7:from a newer build".
  sqlite3_exec(db, "SELECT type || ':' || value FROM kv WHERE key LIKE 'isMusicEnabled.damaged-%'",
               [](void* out, int, char** v, char**) {
                 *static_cast<std::string*>(out) = v[0];
                 return 0;
               }, &kept, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(kept, "7:from a newer build");
  // The kept row is not moved again at the next start.
  Log::Clear();
  // The stored 0 differs from the default 9, so this also proves that the new value was saved
  // under the original key.
  EXPECT_EQ(SqliteStore::Open(file)->GetInt("isMusicEnabled", 9), 0);
  EXPECT_FALSE(Log::Contains("does not know"));
}

TEST(SqliteStore, ASecondGameOnTheSameFolderPlaysTheStoredProgressWithSavesOff) {
  TempFolder dir;
  auto first = OpenGameStore(dir.path());
  ASSERT_TRUE(first->SavesOffReason().empty());
  first->SetInt("level", 5);
  ASSERT_TRUE(first->Save());

  Log::Clear();
  // Opened while the first store is alive and holds the folder. The second still reads the saved
  // level 5, but gives a reason why it cannot save.
  auto second = OpenGameStore(dir.path());
  EXPECT_EQ(second->GetInt("level"), 5);
  EXPECT_NE(second->SavesOffReason().find("another Veloria"), std::string::npos) << second->SavesOffReason();
  EXPECT_TRUE(Log::Contains("nothing will be saved"));
  second->SetInt("level", 6);
  EXPECT_FALSE(second->Save());
  EXPECT_TRUE(second->HasPendingChanges()) << "the run's end must see that its progress was not kept";

  // The first game's saves go on; once it is gone the folder is free again.
  first->SetInt("level", 7);
  EXPECT_TRUE(first->Save());
  second.reset();
  // The folder is held for as long as the first store lives, so it must be gone before the third
  // is opened. The third reads 7 from the first game, not the 6 that the second could not save.
  first.reset();
  auto third = OpenGameStore(dir.path());
  EXPECT_TRUE(third->SavesOffReason().empty());
  EXPECT_EQ(third->GetInt("level"), 7);
}

TEST(SqliteStore, AReadOnlyStoreReadsEverythingAndWritesNothing) {
  TempFolder dir;
  const auto file = dir / "store.db";
  {
    auto store = SqliteStore::Open(file);
    store->SetString("campaign0", "{\"level\":5}");
    ASSERT_TRUE(store->Save());
  }
  const std::string before = ReadBytes(file);
  auto store = SqliteStore::Open(file, true, "the data folder is read-only");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("campaign0"), "{\"level\":5}");
  store->SetString("campaign0", "{}");
  Log::Clear();
  // Saving twice shows that the refusal is repeated while its log line is not.
  EXPECT_FALSE(store->Save());
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                          [](const std::string& l) { return l.find("read-only") != std::string::npos; }),
            1)
      << "said once, not at every save";
  store.reset();
  EXPECT_EQ(ReadBytes(file), before);
}

// The text written with counter n: large enough that a save spans many pages.
std::string TextForCounter(int n) {
  std::string text = "counter=" + std::to_string(n) + ";";
  // Pads to 262144 bytes, or 64 pages of 4096, with a letter that depends on n: counter 3 gives
  // "counter=3;" followed by d. Letters repeat after 26 counters, but the number in front still
  // tells the texts apart.
  text.resize(256 * 1024, static_cast<char>('a' + n % 26));
  return text;
}

// Runs in the forked child and saves without pause until it is killed. It goes on from the stored
// counter, so the count grows from round to round. It leaves through _exit, which skips the exit
// handlers inherited from the test process; the codes 2 and 3 tell a failed open from a failed
// save.
[[noreturn]] void WriterChild(const std::filesystem::path& file) {
  auto store = SqliteStore::Open(file);
  if (!store) _exit(2);
  for (int n = store->GetInt("counter") + 1;; ++n) {
    store->SetInt("counter", n);
    store->SetString("text", TextForCounter(n));
    store->SetFloat("half", n * 0.5f);
    if (!store->Save()) _exit(3);
  }
}

TEST(SqliteStore, KillNineDuringSavesLeavesOneWholeSave) {
  TempFolder dir;
  const auto file = dir / "store.db";
  // The seed fixes the sequence of waits, though the point that the writer has reached still
  // depends on the machine.
  Random random(20261223);
  int lastCounter = 0;
  for (int round = 0; round < 8; ++round) {
    // No store is open in the parent at this point, which matters because an SQLite connection
    // must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriterChild(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(30, 250)));
    // SIGKILL cannot be caught, so the child gets no chance to finish its transaction or close the
    // file.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->movedAside()) << "round " << round;
    const int counter = store->GetInt("counter");
    // Equal is allowed: the kill may come before the round's first save has finished.
    EXPECT_GE(counter, lastCounter) << "a finished save was lost";
    // At 0 no save has finished yet, so there is no text to compare. Otherwise the three values
    // must come from the same save: counter 10 goes with half 5.0 and the text made for 10.
    if (counter > 0) {
      EXPECT_EQ(store->GetString("text"), TextForCounter(counter)) << "round " << round;
      EXPECT_EQ(store->GetFloat("half"), counter * 0.5f);
    }
    lastCounter = counter;
    store.reset();
    EXPECT_EQ(IntegrityOf(file), "ok");
  }
  // Without this the test would pass even if each child had been killed before its first save.
  EXPECT_GT(lastCounter, 0) << "the writers never finished a save";
}

}  // namespace
}  // namespace engine
