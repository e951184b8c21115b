// The data folder follows the XDG rule and the --data-dir override, and is created.
#include "engine/store/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

// Points the environment and then the override at folders in a temporary directory, and checks
// which path DataDir answers and that the folder exists. SavedEnvironment copies a variable's
// value when built and puts it back when destroyed, so the test's changes to the environment end
// with it.
class SavedEnvironment {
 public:
  explicit SavedEnvironment(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
  }
  ~SavedEnvironment() {
    if (value_) setenv(name_, value_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was unset, which differs from set to empty text: the destructor then
  // unsets it again.
  std::optional<std::string> value_;
};

TEST(DataDir, FollowsXdgDataHomeThenHomeThenTheOverride) {
  SavedEnvironment xdg("XDG_DATA_HOME"), home("HOME");
  testing::TempFolder dir;
  SetDataDirOverride(std::nullopt);

  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  EXPECT_EQ(DataDir(), dir / "xdg" / "veloria");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "veloria"));

  // A relative XDG_DATA_HOME is to be ignored, as is an empty one.
  setenv("HOME", (dir / "home").c_str(), 1);
  for (const char* ignored : {"relative/path", ""}) {
    setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(DataDir(), dir / "home" / ".local" / "share" / "veloria") << ignored;
  }
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataDir(), dir / "home" / ".local" / "share" / "veloria");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "home" / ".local" / "share" / "veloria"));

  SetDataDirOverride(dir / "given");
  EXPECT_EQ(DataDir(), dir / "given");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "given"));
  // No destructor undoes the override, so it is cleared by hand before later tests run.
  SetDataDirOverride(std::nullopt);
}

}  // namespace
}  // namespace engine
