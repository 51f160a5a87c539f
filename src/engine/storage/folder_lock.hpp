#pragma once

#include <filesystem>
#include <stdexcept>

namespace zv {

/// Another running game has the folder. The message is fit to show to the player.
struct FolderInUse : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Keeps other games out of a folder while it lives. The system lifts it when the process dies.
class FolderLock {
 public:
  /// Makes the folder when it is missing. Throws FolderInUse, or std::system_error when it can't be written.
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int file_ = -1;
};

}  // namespace zv
