#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/value.hpp"

namespace zv {

/// Pixels with straight alpha, rows from the top.
struct Picture {
  struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
  };

  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  static Picture Blank(int width, int height);
  static std::optional<Picture> Read(const std::filesystem::path& file);
  Bytes ToPng() const;

  Picture Resized(int newWidth, int newHeight) const;
  /// Gives clear pixels the colour of the nearest visible one, so that filtering draws no dark rim.
  void Bleed();
  /// Copies `source` to (x, y) and repeats its outermost pixels `margin` further out.
  void Paste(const Picture& source, int x, int y, int margin);
};

}  // namespace zv
