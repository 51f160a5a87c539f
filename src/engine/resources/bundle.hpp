#pragma once

#include <map>

#include "engine/resources/resource.hpp"

namespace zv {

/// Cooked documents that travel as one zip file. It holds data only, and is never unpacked to disk.
class Bundle final : public ResourceSource {
 public:
  /// The most that a bundle may take, packed or unpacked.
  static constexpr std::size_t kMaxBytes = 64 << 20;

  /// The same documents always give the same bytes.
  static Bytes Pack(const std::map<std::string, Value>& documents);
  /// Throws DataError when the file is damaged, too large, or holds anything but documents.
  explicit Bundle(std::span<const std::uint8_t> zip);

  /// Such as "scenes/Harbour". They can be loaded once the bundle is mounted.
  std::vector<std::string> ScenePaths() const;
  /// The template or data asset of that name, in whatever folder and letter case. Throws DataError.
  Resource LoadAsset(std::string_view name);

  std::optional<Bytes> Read(std::string_view file) const override;
  std::vector<std::string> Files() const override;

 private:
  /// One document, as it was stored and as it reads.
  struct Entry {
    Bytes bytes;
    Value document;
    Resource built = {};
  };

  std::map<std::string, Entry, std::less<>> entries_;  ///< By file name.
};

}  // namespace zv
