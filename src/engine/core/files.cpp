/*
 * Reads and writes whole files, checks relative paths and locates the content folder. Both readers
 * share one template, and the byte writer hands its span to the text writer, so each job is done
 * in one place. Reading and writing report failure through their results.
 */
#include "engine/core/files.hpp"

#include <algorithm>
#include <fstream>

#include "engine/core/text.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

template <class Buffer>
std::optional<Buffer> ReadWhole(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  Buffer buffer(size, 0);
  std::ifstream file(path, std::ios::binary);
  // A read that delivers fewer bytes than the size promised fails, so a partial buffer is never
  // returned; an empty file gives an empty buffer.
  if (!file.read(reinterpret_cast<char*>(buffer.data()), std::ssize(buffer))) return std::nullopt;
  return buffer;
}

}  // namespace

std::optional<Bytes> ReadFile(const fs::path& path) {
  return ReadWhole<Bytes>(path);
}

std::optional<std::string> ReadTextFile(const fs::path& path) {
  return ReadWhole<std::string>(path);
}

bool WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  return WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool WriteFile(const fs::path& path, std::string_view text) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  // The draft lies beside the target, so the rename stays within one folder and readers never see
  // half a file.
  const fs::path draft = fs::path(path) += ".draft";
  std::ofstream file(draft, std::ios::binary);
  file.write(text.data(), std::ssize(text));
  // Closing flushes the last bytes, so a full disk may show only now; the stream must be tested
  // after this.
  file.close();
  if (file) fs::rename(draft, path, error);
  if (file && !error) return true;
  fs::remove(draft, error);
  return false;
}

bool IsSafeRelativePath(std::string_view path) {
  if (std::ranges::any_of(path, [](unsigned char c) { return c < ' ' || c == '\\'; })) return false;
  // Dots count only as a whole step: "a/..b" passes, "a/../b" does not.
  return std::ranges::none_of(
      Split(path, '/'), [](const std::string& step) { return step.empty() || step == "." || step == ".."; });
}

fs::path PackagedContentDir() {
  const fs::path programDir = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path built = programDir / "content";
  // A program in /usr/bin without a "content" folder beside it uses /usr/share/zuvrel.
  return fs::exists(built) ? built : programDir.parent_path() / "share" / "zuvrel";
}

}  // namespace zv
