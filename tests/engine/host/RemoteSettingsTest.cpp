// Remote settings: values by key with the caller's default, fresh values only after a fetch,
// one notice per fetch, and the desktop's optional override file.
#include "engine/host/RemoteSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Set calls only stage a value; Fetch makes the staged values readable and then tells the
// listeners. The listener reads the setting inside its callback, so hearing "theme:1" instead of
// "theme:0" shows that the values are in place before the notice goes out.
TEST(RemoteSettings, ValuesAppearAtTheFetchAndEachListenerHearsEachFetchOnce) {
  MemoryRemoteSettings settings;
  std::vector<std::string> heard;
  RemoteSettings::ListenerId gone = 0;
  settings.AddUpdatedListener([&] {
    heard.push_back("theme:" + std::to_string(settings.GetBool("rotlingsThemeOnMainMenu", false)));
  });
  // The returned id is the handle for removal, which is why it is kept.
  gone = settings.AddUpdatedListener([&] { heard.push_back("gone"); });
  settings.RemoveUpdatedListener(gone);

  settings.SetBool("rotlingsThemeOnMainMenu", true);
  settings.SetInt("endessRotlingsAdFrequency", 3);
  EXPECT_FALSE(settings.GetBool("rotlingsThemeOnMainMenu", false)) << "not fetched yet";
  settings.Fetch();
  EXPECT_EQ(heard, (std::vector<std::string>{"theme:1"}));
  EXPECT_EQ(settings.GetInt("endessRotlingsAdFrequency", 1), 3);
  EXPECT_EQ(settings.GetInt("missing", 1), 1);
  EXPECT_EQ(settings.GetInt("rotlingsThemeOnMainMenu", 7), 7) << "a bool is not an int";
  EXPECT_FALSE(settings.GetBool("endessRotlingsAdFrequency", false)) << "an int is not a bool";
  // Nothing was staged since the last fetch, and the listener is still told.
  settings.Fetch();
  EXPECT_EQ(heard.size(), 2u);
}

TEST(DesktopRemoteSettings, ReadsOptionalOverridesFromTheDataFolderFile) {
  // mkdtemp writes the unique name over the six X characters, so it needs this writable string
  // rather than a temporary.
  std::string pattern = (std::filesystem::temp_directory_path() / "veloria-remote-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  const auto file = dir / DesktopRemoteSettings::FILE_NAME;
  DesktopRemoteSettings settings(file);
  int notices = 0;
  settings.AddUpdatedListener([&] { ++notices; });

  settings.Fetch();  // no file: every default, and still a notice
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(settings.GetBool("isChristmas", false));

  // The unnamed stream closes at the end of the statement, so the text is on disk before Fetch
  // reads it. Opening it again further down truncates the file, replacing these contents.
  std::ofstream(file) << R"({"isChristmas": true, "endessRotlingsAdFrequency": 2.9, "note": "x"})";
  Log::Clear();
  settings.Fetch();
  EXPECT_TRUE(settings.GetBool("isChristmas", false));
  EXPECT_EQ(settings.GetInt("endessRotlingsAdFrequency", 1), 2) << "numbers truncate like every stored int";
  // A text value is no number: the caller's default comes back and the log names the key.
  EXPECT_EQ(settings.GetInt("note", 5), 5);
  EXPECT_TRUE(Log::Contains("\"note\""));

  std::ofstream(file) << "{not json";
  Log::Clear();
  settings.Fetch();
  // The true read from the previous file does not survive: a failed parse drops the earlier
  // overrides too.
  EXPECT_FALSE(settings.GetBool("isChristmas", false)) << "a broken file gives no overrides";
  EXPECT_TRUE(Log::Contains(file.string()));
  EXPECT_EQ(notices, 3);
  std::filesystem::remove_all(dir);
}

TEST(RemoteSettings, TheGameStartsWithAnEmptyService) {
  RemoteSettings::SetInstance(nullptr);
  EXPECT_EQ(RemoteSettings::Instance().GetInt("endessRotlingsAdFrequency", 1), 1);
  RemoteSettings::Instance().Fetch();
  EXPECT_FALSE(RemoteSettings::Instance().GetBool("isChristmas", false));
}

}  // namespace
}  // namespace engine
