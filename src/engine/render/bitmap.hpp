#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/value.hpp"

namespace zv {

/// Pixels in memory: 8 bits a channel, straight alpha, the top row first.
struct Bitmap {
  int width = 0;
  int height = 0;
  int channels = 4;  ///< 4 for colour; 1 for coverage, which reads as white with that alpha.
  Bytes pixels;

  Bitmap() = default;
  /// All zero: transparent.
  Bitmap(int columns, int rows, int channelCount = 4);

  Color Get(int x, int y) const;
  void Set(int x, int y, Color color);
  /// A copy of an area; what lies outside this bitmap stays transparent.
  Bitmap Crop(int x, int y, int columns, int rows) const;
  /// Overwrites the area at (x, y) with a bitmap of as many channels, as far as it fits.
  void Paste(int x, int y, const Bitmap& source);
  void FlipRows();
  /// Half as wide and high, but at least 1 by 1: each pixel the mean of up to four. For premultiplied
  /// colour, as mipmaps are made.
  Bitmap Halved() const;
};

/// Four channels whatever the file has; nothing when it is damaged. Any thread may call these.
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> file);
/// Its width and height, read from its header alone.
std::optional<glm::ivec2> PngSize(std::span<const std::uint8_t> file);
/// Without `alpha` a colour bitmap becomes a 24-bit file.
Bytes EncodePng(const Bitmap& bitmap, bool alpha = true);
[[nodiscard]] bool WritePng(const std::filesystem::path& path, const Bitmap& bitmap, bool alpha = true);

}  // namespace zv
