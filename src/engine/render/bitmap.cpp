/*
 * Stores pixels as rows without padding, copies, halves and flips them, and turns them into PNG
 * files and back through stb. Offset gives the layout that the pixel methods share. Crop is a
 * Paste at a negated position, so the clipping is done in Paste alone. Encoding and decoding work
 * in memory; only WritePng touches the disk.
 */
#include "engine/render/bitmap.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>

#include "engine/core/files.hpp"

namespace zv {
namespace {

constexpr int kLargestSide = 8192;

// With a width of 10 and 4 channels, (3, 2) is at (2 * 10 + 3) * 4 = 92. The cast comes first so
// that the product is not formed in int.
std::size_t Offset(const Bitmap& bitmap, int x, int y) {
  return (static_cast<std::size_t>(y) * bitmap.width + x) * bitmap.channels;
}

std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255));
}

Bytes WithoutAlpha(const Bytes& rgba) {
  // Takes four bytes a pixel for granted; EncodePng checks that before it calls.
  Bytes rgb(rgba.size() / 4 * 3);
  const std::uint8_t* from = rgba.data();
  for (std::uint8_t *to = rgb.data(), *end = to + rgb.size(); to != end; to += 3, from += 4) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  }
  return rgb;
}

}  // namespace

Bitmap::Bitmap(int columns, int rows, int channelCount)
    : width(std::max(columns, 0)), height(std::max(rows, 0)), channels(channelCount) {
  // The offset of the row after the last is the size of the whole buffer, so the sides and
  // channels have to be set by now.
  pixels.resize(Offset(*this, 0, height));
}

Color Bitmap::Get(int x, int y) const {
  // The bounds check covers the buffer, not the row: an x beyond the width lands in another row.
  const std::uint8_t* pixel = &pixels.at(Offset(*this, x, y));
  const auto channel = [&](int index) { return static_cast<float>(pixel[index]) / 255; };
  if (channels == 1) return {1, 1, 1, channel(0)};
  return {channel(0), channel(1), channel(2), channel(3)};
}

void Bitmap::Set(int x, int y, Color color) {
  std::uint8_t* pixel = &pixels.at(Offset(*this, x, y));
  // Alpha is the last channel of both kinds, and the only one of a coverage bitmap.
  pixel[channels - 1] = ToByte(color.a);
  if (channels == 1) return;
  pixel[0] = ToByte(color.r);
  pixel[1] = ToByte(color.g);
  pixel[2] = ToByte(color.b);
}

Bitmap Bitmap::Crop(int x, int y, int columns, int rows) const {
  Bitmap area(columns, rows, channels);
  area.Paste(-x, -y, *this);
  return area;
}

Bitmap Bitmap::Halved() const {
  // An odd side rounds down: a width of 5 becomes 2, and the last column is left out.
  Bitmap half(std::max(width / 2, 1), std::max(height / 2, 1), channels);
  // A side of 1 stays 1: its one row or column counts twice.
  const int down = height > 1 ? 1 : 0;
  const std::size_t across = width > 1 ? channels : 0;
  for (int y = 0; y < half.height; ++y) {
    const std::uint8_t* top = &pixels[Offset(*this, 0, down ? 2 * y : y)];
    const std::uint8_t* bottom = top + static_cast<std::size_t>(down) * width * channels;
    std::uint8_t* out = &half.pixels[Offset(half, 0, y)];
    for (int x = 0; x < half.width; ++x) {
      const std::size_t left = static_cast<std::size_t>(across ? 2 * x : x) * channels;
      for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
        // Adding 2 before the division rounds to the nearest: 1, 2, 2 and 2 give 9 / 4 = 2, where
        // 7 / 4 would give 1.
        const int sum = top[left + c] + top[left + across + c] + bottom[left + c] + bottom[left + across + c];
        *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

void Bitmap::Paste(int x, int y, const Bitmap& source) {
  if (source.channels != channels) throw std::invalid_argument("Bitmaps differ in their channels");
  const int left = std::max(x, 0);
  const int right = std::min(x + source.width, width);
  // Without overlap in x, `left` may lie beyond the row and the count below 0. Otherwise, x = -2
  // with a source 5 wide copies its columns 2 to 4 to columns 0 to 2.
  if (left >= right) return;
  for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
    std::copy_n(&source.pixels[Offset(source, left - x, row - y)], (right - left) * channels,
                &pixels[Offset(*this, left, row)]);
  }
}

void Bitmap::FlipRows() {
  const auto row = [this](int y) { return pixels.data() + Offset(*this, 0, y); };
  // The middle row of an odd height stays where it is.
  for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
}

std::optional<glm::ivec2> PngSize(std::span<const std::uint8_t> file) {
  glm::ivec2 size{0};
  int channels = 0;
  // stb takes the length as an int.
  if (file.empty() || file.size() > INT_MAX) return std::nullopt;
  if (!stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &size.x, &size.y, &channels)) {
    return std::nullopt;
  }
  return size;
}

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> file) {
  if (file.empty() || file.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(file.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(file.data(), length, &width, &height, &channels)) return std::nullopt;
  // The header is checked before anything is decoded, so a small file cannot claim a huge image.
  // At the limit the pixels take 8192 * 8192 * 4 bytes, or 256 MiB.
  if (width > kLargestSide || height > kLargestSide) return std::nullopt;

  // The 4 makes stb deliver four channels, which the size of the copy below relies on; `channels`
  // still tells what the file had. The pointer frees the pixels even if making the bitmap throws.
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(file.data(), length, &width, &height, &channels, 4), stbi_image_free);
  if (!decoded) return std::nullopt;
  Bitmap bitmap(width, height);
  std::copy_n(decoded.get(), bitmap.pixels.size(), bitmap.pixels.begin());
  return bitmap;
}

Bytes EncodePng(const Bitmap& bitmap, bool alpha) {
  if (bitmap.pixels.empty()) return {};
  const bool dropAlpha = !alpha && bitmap.channels == 4;
  const Bytes pixels = dropAlpha ? WithoutAlpha(bitmap.pixels) : bitmap.pixels;
  // Captures nothing, so that it converts to the plain function pointer stb wants; the output
  // arrives through `context`.
  const auto append = [](void* context, void* data, int size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::copy_n(bytes, size, std::back_inserter(*static_cast<Bytes*>(context)));
  };
  Bytes file;
  // A stride of 0 means rows without padding. If stb fails, `append` is not called and the file
  // stays empty, which WritePng reports as false.
  stbi_write_png_to_func(append, &file, bitmap.width, bitmap.height, dropAlpha ? 3 : bitmap.channels,
                         pixels.data(), 0);
  return file;
}

bool WritePng(const std::filesystem::path& path, const Bitmap& bitmap, bool alpha) {
  const Bytes file = EncodePng(bitmap, alpha);
  return !file.empty() && WriteFile(path, file);
}

}  // namespace zv
