#pragma once

#include <filesystem>
#include <set>

#include "engine/core/value.hpp"

namespace zv {

/// A name for these bytes that changes when they do.
std::string Fingerprint(std::string_view bytes);
std::string Fingerprint(const Bytes& bytes);

/// The folder that a cook fills, and beside it a cache of what is slow to make.
/// Files are named relative to the folder. A failed write throws.
class Output {
 public:
  /// Throws when the folder holds anything that no cook put there, since stale files are removed.
  explicit Output(const std::filesystem::path& folder);

  const std::filesystem::path& Folder() const { return folder_; }
  /// An unchanged file is left as it is.
  void Write(const std::string& file, const Bytes& bytes);
  void WriteDocument(const std::string& path, const Value& document);

  /// Keeps these files when they were made from `inputs`. Otherwise write them and call Remember.
  bool Reuse(const std::vector<std::string>& files, std::string_view inputs);
  void Remember(const std::vector<std::string>& files, std::string_view inputs);
  /// A place in the cache that outlives this cook.
  std::filesystem::path CacheFile(const std::string& name);

  /// Whether this cook has written or kept the file, with or without its extension.
  bool Holds(const std::string& file) const;
  /// Removes what earlier cooks left and this one did not ask for.
  void RemoveStale() const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path cache_;
  std::set<std::string> files_;
  std::set<std::string> cached_;
};

}  // namespace zv
