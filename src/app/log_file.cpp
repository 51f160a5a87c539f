#include "app/log_file.hpp"

namespace zv {

LogFile::LogFile(std::filesystem::path path, std::uintmax_t capBytes)
    : path_(std::move(path)), cap_(capBytes), file_(path_, std::ios::app) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  if (!error) size_ = size;
}

void LogFile::WriteLine(std::string_view line) {
  line = line.substr(0, cap_ - 1);
  if (size_ + line.size() + 1 > cap_) {
    file_.close();
    std::error_code ignored;
    std::filesystem::rename(path_, path_.string() + ".old", ignored);
    file_.open(path_, std::ios::trunc);
    size_ = 0;
  }
  // Flushed at once: the last lines before a crash are the ones that matter.
  file_ << line << std::endl;
  size_ += line.size() + 1;
}

}  // namespace zv
