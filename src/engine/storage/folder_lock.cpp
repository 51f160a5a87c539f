#include "engine/storage/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zv {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code ignored;  // Opening the lock file reports it.
  std::filesystem::create_directories(folder, ignored);
  file_ = open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (file_ < 0) {
    throw std::system_error(errno, std::generic_category(), "Can't use the data folder " + folder.string());
  }
  // A file system without locks fails with another error, and is used unguarded.
  if (flock(file_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(file_);
    throw FolderInUse("Another running game is using the data folder " + folder.string());
  }
}

FolderLock::~FolderLock() {
  close(file_);
}

}  // namespace zv
