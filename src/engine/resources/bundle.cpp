/*
 * Packs documents into a zip file in memory and reads such a file back, using libzip. Pack writes
 * each document as CBOR, in the order of the map and with a fixed date. The constructor checks,
 * unpacks and parses every entry before the bundle exists, so the other methods work from entries_
 * alone and need neither the archive nor the caller's bytes. LoadAsset builds a resource on first
 * request and keeps it in its entry.
 */
#include "engine/resources/bundle.hpp"

#include <fmt/core.h>
#include <zip.h>

#include <list>

#include "engine/core/files.hpp"

namespace zv {
namespace {

constexpr std::string_view kExtension = ".cbor";
// Month 1 above the five bits of day 1, with the year bits at zero: the earliest date the format
// can write.
constexpr zip_uint16_t kFirstZipDate = 1 << 5 | 1;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The 0 tells libzip not to free the bytes. It doesn't copy them either, so they must outlive the
// source.
Source InMemory(std::span<const std::uint8_t> bytes) {
  return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

Archive OpenArchive(const Source& source, int flags) {
  Archive archive(source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr, zip_discard);
  if (!archive) throw DataError("the bundle is no readable zip file");
  // Without this, the archive and the Source would both give up the same reference. It also lets
  // Pack read the memory after the archive has closed.
  zip_source_keep(source.get());  // The archive has taken over one reference.
  return archive;
}

// The second read must return 0: more data than the entry declared gives 1, and a wrong checksum
// gives an error.
Bytes ReadEntry(zip_t* archive, const zip_stat_t& entry) {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0),
                                                                zip_fclose);
  Bytes bytes(entry.size);
  std::uint8_t beyond = 0;
  // The checksum is compared only by a read that meets the end.
  if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
      zip_fread(file.get(), &beyond, 1) != 0) {
    throw DataError("a file in the bundle is damaged");
  }
  return bytes;
}

Bytes ReadWhole(const Source& source) {
  zip_stat_t facts;
  if (zip_source_stat(source.get(), &facts) != 0 || zip_source_open(source.get()) != 0) {
    throw DataError("the bundle can't be packed");
  }
  Bytes bytes(facts.size);
  zip_source_read(source.get(), bytes.data(), bytes.size());
  zip_source_close(source.get());
  return bytes;
}

}  // namespace

Bytes Bundle::Pack(const std::map<std::string, Value>& documents) {
  // A list leaves its elements in place as it grows. Being declared before the archive, it is also
  // destroyed after it when an exception leaves this method.
  std::list<Bytes> contents;  // Read only when the archive closes.
  const Source memory = InMemory({});
  // Starts an empty archive, as the empty buffer is no zip file that could be opened.
  Archive archive = OpenArchive(memory, ZIP_TRUNCATE);
  for (const auto& [path, document] : documents) {
    Source content = InMemory(contents.emplace_back(WriteCbor(document)));
    const std::string file = path + std::string(kExtension);
    const zip_int64_t index = zip_file_add(archive.get(), file.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) throw DataError(fmt::format("'{}' can't be packed", path));
    // Adding succeeded, so the archive now owns the source. On failure it doesn't, and content
    // still frees it.
    static_cast<void>(content.release());
    // Otherwise the time of packing would get into the file, and the same documents would give
    // different bytes.
    zip_file_set_dostime(archive.get(), index, 0, kFirstZipDate, 0);
  }
  if (zip_close(archive.get()) != 0) throw DataError("the bundle can't be packed");
  // A successful close has already freed the archive. After a failed one it still exists, and its
  // deleter discards it.
  static_cast<void>(archive.release());
  return ReadWhole(memory);
}

Bundle::Bundle(std::span<const std::uint8_t> zip) {
  const Source memory = InMemory(zip);
  const Archive archive = OpenArchive(memory, ZIP_RDONLY);
  std::size_t room = kMaxBytes;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
    zip_stat_t entry;
    if (zip_stat_index(archive.get(), i, 0, &entry) != 0) throw DataError("the bundle is damaged");
    const std::string name = entry.name;
    if (!IsSafeRelativePath(name) || !name.ends_with(kExtension)) {
      throw DataError("the bundle holds a file that is no document");
    }
    // Tested before ReadEntry allocates, and before the subtraction, which could otherwise wrap
    // around. With entries of 40 and 30 MiB, the first leaves 24 MiB and the second is refused.
    if (entry.size > room) throw DataError("the bundle is too large");
    room -= entry.size;
    Bytes bytes = ReadEntry(archive.get(), entry);
    Value document = ParseCbor(bytes);
    // For a repeated name the first entry stays, though each one has used up room.
    entries_.insert({name, {std::move(bytes), std::move(document)}});
  }
  if (entries_.empty()) throw DataError("the bundle is empty");
}

std::vector<std::string> Bundle::ScenePaths() const {
  std::vector<std::string> paths;
  for (const auto& [file, entry] : entries_) {
    // The constructor let in only names with the extension, so cutting off its length is valid:
    // "scenes/Harbour.cbor" gives "scenes/Harbour".
    if (file.starts_with("scenes/")) paths.push_back(file.substr(0, file.size() - kExtension.size()));
  }
  return paths;
}

// Compares the bare file name, so "sword" finds "weapons/Sword.cbor". If several folders hold the
// name, the first in map order wins. When Build throws, nothing is kept and the next call tries
// again.
Resource Bundle::LoadAsset(std::string_view name) {
  for (auto& [file, entry] : entries_) {
    if (!EqualsIgnoringCase(std::filesystem::path(file).stem().string(), name)) continue;
    if (!entry.built) entry.built = Resource::Build(entry.document);
    return entry.built;
  }
  throw DataError(fmt::format("the bundle holds no '{}'", name));
}

std::optional<Bytes> Bundle::Read(std::string_view file) const {
  const auto found = entries_.find(file);
  return found == entries_.end() ? std::nullopt : std::optional(found->second.bytes);
}

std::vector<std::string> Bundle::Files() const {
  std::vector<std::string> files;
  for (const auto& entry : entries_) files.push_back(entry.first);
  return files;
}

}  // namespace zv
