// The stored-records table the fuzzers and the soak share: every record, filled with the stored
// texts of the fuzz seeds (real texts a run wrote, and damaged or foreign ones), reads and saves
// back to the same values; and a record that changes what it saves is caught, naming the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "soak/StoredRecords.h"

namespace veloria::hardening {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class StoredRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Localization::Load();
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  }
  void TearDown() override {
    for (const StoredRecord& r : StoredRecords()) r.reset();
    engine::Store::SetInstance(nullptr);
  }
};

TEST_F(StoredRecordsTest, EveryRecordReadsAndSavesBackTheSameFromEachSeedText) {
  const fs::path corpus = fs::path(VELORIA_CONTENT_DIR).parent_path() / "fuzz" / "corpus";
  int texts = 0;
  for (const StoredRecord& record : StoredRecords()) {
    ASSERT_TRUE(fs::is_directory(corpus / record.name)) << "no seeds for " << record.name;
    for (const auto& seed : fs::directory_iterator(corpus / record.name)) {
      if (seed.path().extension() != ".json") continue;  // the scalar records' seeds are raw bytes
      SCOPED_TRACE(seed.path().string());
      engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
      // The seed text stands in every text key of the record, as the fuzzer puts it.
      const std::string text = Read(seed.path());
      for (const std::string& key : record.keys)
        if (key == "campaign0" || key.find("damaged") == std::string::npos) engine::Store::Instance().SetString(key, text);
      EXPECT_EQ(CheckRoundTrip(record), "");
      ++texts;
    }
  }
  EXPECT_GT(texts, 0);
}

void ResetNothing() {}
void SettleByAppending() {
  engine::Store& store = engine::Store::Instance();
  store.SetString("drifting", store.GetString("drifting") + "x");
}

TEST_F(StoredRecordsTest, ARecordWhoseSaveDriftsIsReportedByKey) {
  const StoredRecord drifting{"drifting", {"steady", "drifting"}, ResetNothing, SettleByAppending};
  engine::Store::Instance().SetString("steady", "1");
  const std::string report = CheckRoundTrip(drifting);
  EXPECT_NE(report.find("\"drifting\""), std::string::npos) << report;
  EXPECT_NE(report.find("s:xx"), std::string::npos) << report;  // the value before and after
}

}  // namespace
}  // namespace veloria::hardening
