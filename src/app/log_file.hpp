#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace zv {

/// A log that never outgrows its cap: when it is full it becomes NAME.old, and a new one begins.
/// A file that can't be written is left alone; the game goes on without it.
class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultCap = 2 << 20;

  explicit LogFile(std::filesystem::path path, std::uintmax_t capBytes = kDefaultCap);
  void WriteLine(std::string_view line);

 private:
  std::filesystem::path path_;
  std::uintmax_t cap_;
  std::uintmax_t size_ = 0;
  std::ofstream file_;
};

}  // namespace zv
