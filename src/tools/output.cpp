/*
 * Keeps a cooked folder in step with one run, and beside it a cache whose notes tell what each
 * result was made from. Names gather in two sets as files are written, reused or asked for, and
 * RemoveStale deletes what is in neither. It must therefore come last, once the whole cook has
 * named its files.
 */
#include "tools/output.hpp"

#include <fmt/core.h>

#include "engine/core/files.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Folders are emptied first and removed only if nothing wanted is left inside. A link to a folder
// counts as a file, so what it points to stays untouched.
void RemoveAllBut(const fs::path& folder, const std::string& prefix, const std::set<std::string>& wanted) {
  // The listing is copied before the loop, since removing entries during the iteration could upset
  // it.
  for (const auto& entry : std::vector(fs::directory_iterator(folder), fs::directory_iterator())) {
    const std::string name = prefix + entry.path().filename().string();
    const bool isFolder = entry.is_directory() && !entry.is_symlink();
    if (isFolder) RemoveAllBut(entry, name + "/", wanted);
    if (isFolder ? fs::is_empty(entry) : !wanted.contains(name)) fs::remove(entry);
  }
}

}  // namespace

std::string Fingerprint(std::string_view bytes) {
  return fmt::format("{:016x}", std::hash<std::string_view>()(bytes));
}

std::string Fingerprint(const Bytes& bytes) {
  return Fingerprint(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Adding an empty part and taking the parent drops a trailing slash, so "out" and "out/" both get
// the cache "out-cache" beside them.
Output::Output(const fs::path& folder)
    : folder_((fs::absolute(folder) / "").lexically_normal().parent_path()),
      cache_(folder_.string() + "-cache") {
  fs::create_directories(folder_);
  // The cache folder is the mark of an earlier cook, so it may be created only after this check.
  if (!fs::exists(cache_) && !fs::is_empty(folder_)) {
    throw std::runtime_error(
        fmt::format("{} is neither empty nor a folder of cooked content", folder_.string()));
  }
  fs::create_directories(cache_);
}

void Output::Write(const std::string& file, const Bytes& bytes) {
  // Noted before the comparison, because an unchanged file must survive RemoveStale too.
  files_.insert(file);
  if (ReadFile(folder_ / file) == bytes) return;
  if (!WriteFile(folder_ / file, bytes)) throw std::runtime_error("can't write " + (folder_ / file).string());
}

void Output::WriteDocument(const std::string& path, const Value& document) {
  Write(path + ".cbor", WriteCbor(document));
}

bool Output::Reuse(const std::vector<std::string>& files, std::string_view inputs) {
  // The note is named after the first file, so the list can't be empty and must start alike in
  // Remember. A missing note compares unequal.
  if (ReadTextFile(CacheFile(files.front() + ".inputs")) != Fingerprint(inputs)) return false;
  for (const std::string& file : files) {
    if (!fs::exists(folder_ / file)) return false;
  }
  files_.insert(files.begin(), files.end());
  return true;
}

void Output::Remember(const std::vector<std::string>& files, std::string_view inputs) {
  const fs::path note = CacheFile(files.front() + ".inputs");
  if (!WriteFile(note, Fingerprint(inputs))) throw std::runtime_error("can't write " + note.string());
}

fs::path Output::CacheFile(const std::string& name) {
  cached_.insert(name);
  return cache_ / name;
}

bool Output::Holds(const std::string& file) const {
  // Names with the same beginning stand together in the sorted set, so looking at one is enough:
  // "ui/a" finds "ui/a.cbor" but not "ui/ab.cbor".
  const auto next = files_.lower_bound(file + ".");
  return files_.contains(file) || (next != files_.end() && next->starts_with(file + "."));
}

void Output::RemoveStale() const {
  RemoveAllBut(folder_, "", files_);
  RemoveAllBut(cache_, "", cached_);
}

}  // namespace zv
