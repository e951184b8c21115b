#include "engine/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dataDir, std::unique_ptr<DataDirLock>& lock,
                                         std::string& why) {
  const std::filesystem::path file = dataDir / FILE_NAME;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder may still have it
  if (fd < 0) {
    why = "cannot make " + file.string() + ": " + std::strerror(errno);
    return Result::UNAVAILABLE;
  }
  // flock belongs to this open file, so a second open in the same program is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      why = "another Veloria is using the data folder " + dataDir.string();
      return Result::IN_USE;
    }
    why = "cannot lock " + file.string() + ": " + std::strerror(error);
    return Result::UNAVAILABLE;
  }
  lock.reset(new DataDirLock(fd));
  return Result::HELD;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
