/*
 * Puts tables together from numbered chunks, with one text file for each key and a small file
 * naming the last key posted. Each chunk is appended by reading the file back and writing it
 * whole. The number expected next is kept in memory only, so after a restart an upload has to
 * begin again at chunk 0. One mutex covers both posting and reading.
 */
#include "server/files/table_store.hpp"

#include <cctype>

#include "engine/core/files.hpp"
#include "engine/core/text.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr int kBadRequest = 400;
constexpr int kConflict = 409;
constexpr int kTooLarge = 413;
constexpr std::size_t kMaxKeyLength = 64;
constexpr std::size_t kMaxTableBytes = 4 << 20;
constexpr int kMaxTables = 64;
constexpr const char* kLatestFile = "latest";

/// A key becomes a file name.
bool IsPlainKey(std::string_view key) {
  // Neither dots nor slashes pass, so a key can't lead out of the folder. The parameter is
  // unsigned because isalnum is undefined for negative values.
  const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; };
  return !key.empty() && key.size() <= kMaxKeyLength && std::ranges::all_of(key, allowed);
}

}  // namespace

HttpAnswer TableStore::TakeChunk(const HttpCall& call) {
  // The name stays encoded here because FormValue compares it that way. From "items%3A2=..." it is
  // "items%3A2", which then splits into "items" and 2.
  const std::string field = call.body.substr(0, call.body.find('='));
  const auto keyAndNumber = Split(ReplaceAll(ReplaceAll(field, "%3A", ":"), "%3a", ":"), ':');
  const auto number = keyAndNumber.size() == 2 ? ParseInt(keyAndNumber[1]) : std::nullopt;
  const auto chunk = call.FormValue(field);
  if (!number || !chunk || !IsPlainKey(keyAndNumber[0])) return HttpAnswer::Refusal("no chunk", kBadRequest);

  const std::string& key = keyAndNumber[0];
  const std::scoped_lock lock(mutex_);
  const auto next = nextChunk_.find(key);
  // Chunk 0 is welcome at any time and starts over. After chunk 1 only 2 fits, so a repeated 1 is
  // a conflict.
  if (*number != 0 && (next == nextChunk_.end() || next->second != *number)) {
    return HttpAnswer::Refusal("the chunk is out of order", kConflict);
  }
  const std::string text = (*number == 0 ? "" : ReadTextFile(FileOf(key)).value_or("")) + *chunk;
  if (text.size() > kMaxTableBytes || !HasRoomFor(key)) return HttpAnswer::Refusal("no room", kTooLarge);
  if (!WriteFile(FileOf(key), text) || !WriteFile(folder_ / kLatestFile, key)) {
    throw std::runtime_error("Can't write " + FileOf(key).string());
  }
  // Moves on only after both writes, so a chunk that was refused or failed can be sent again.
  nextChunk_[key] = *number + 1;
  return {"ok"};
}

HttpAnswer TableStore::Table(std::string key) const {
  const std::scoped_lock lock(mutex_);
  if (key.empty()) key = ReadTextFile(folder_ / kLatestFile).value_or("");
  // An empty key, as when nothing was posted yet, fails the test and ends as not found.
  const auto text = IsPlainKey(key) ? ReadTextFile(FileOf(key)) : std::nullopt;
  return text ? HttpAnswer{*text} : HttpAnswer::Refusal("no such table", HttpAnswer::kNotFound);
}

bool TableStore::HasRoomFor(const std::string& key) const {
  std::error_code missing;
  // The file naming the latest key counts as an entry too, hence <=: 63 tables and that file make
  // 64, which leaves room for one more. A missing folder counts as empty, and a table that exists
  // may always be replaced.
  return fs::exists(FileOf(key)) || std::distance(fs::directory_iterator(folder_, missing), {}) <= kMaxTables;
}

}  // namespace zv
