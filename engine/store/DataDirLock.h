// The claim one running game holds on its data folder: an advisory lock on a file there, so a
// second game started on the same folder knows it and does not write over the first one's wins.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirLock {
 public:
  inline static const char* const FILE_NAME = "veloria.lock";

  enum class Result { HELD, IN_USE, UNAVAILABLE };

  // Tries to take the folder's lock without waiting. HELD: the lock is ours while `lock` lives.
  // IN_USE: another game holds it. UNAVAILABLE: no lock file can be made (a read-only folder);
  // `why` says what failed.
  static Result Acquire(const std::filesystem::path& dataDir, std::unique_ptr<DataDirLock>& lock, std::string& why);

  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
