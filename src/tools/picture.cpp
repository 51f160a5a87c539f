/*
 * Reads, scales, pads and writes pictures through the stb libraries. Each of them works on four
 * bytes a pixel, which lets the pixel vector be handed over as plain bytes. Bleed and Paste change
 * the picture in place, while Resized returns a new one.
 */
#include "tools/picture.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include <algorithm>

namespace zv {
namespace {

constexpr int kChannels = 4;
constexpr int kAlphaChannel = 3;

}  // namespace

Picture Picture::Blank(int width, int height) {
  return {width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
}

std::optional<Picture> Picture::Read(const std::filesystem::path& file) {
  Picture picture;
  // Four channels are asked for whatever the file holds, to match Pixel.
  stbi_uc* bytes = stbi_load(file.c_str(), &picture.width, &picture.height, nullptr, kChannels);
  if (!bytes) return std::nullopt;
  const auto* first = reinterpret_cast<const Pixel*>(bytes);
  picture.pixels.assign(first, first + static_cast<std::size_t>(picture.width) * picture.height);
  stbi_image_free(bytes);
  return picture;
}

Bytes Picture::ToPng() const {
  Bytes png;
  const auto keep = [](void* out, void* data, int size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    // Assigning replaces earlier data, which works because stb hands over a PNG in one call.
    static_cast<Bytes*>(out)->assign(first, first + size);
  };
  stbi_write_png_to_func(keep, &png, width, height, kChannels, pixels.data(), 0);
  return png;
}

Picture Picture::Resized(int newWidth, int newHeight) const {
  Picture resized = Blank(newWidth, newHeight);
  // Without flags, stb weights colours by alpha, so clear pixels don't tint visible ones. Neither
  // picture may be empty, as both calls of front() need a pixel.
  stbir_resize_uint8_srgb(&pixels.front().r, width, height, 0, &resized.pixels.front().r, newWidth, newHeight,
                          0, kChannels, kAlphaChannel, 0);
  return resized;
}

// Two sweeps carry colours outward, the first from the left and above, the second from the right
// and below. In a row of visible, clear, clear, visible, the distances become 0 1 2 0 and then 0 1
// 1 0, so each clear pixel takes its nearer neighbour's colour.
void Picture::Bleed() {
  const int count = width * height;
  std::vector<int> distances(count);
  int* distance = distances.data();
  Pixel* pixel = pixels.data();
  // The count is more than a real distance can be and stands for "not reached". Such pixels never
  // pass a colour on, so a wholly clear picture stays as it is.
  for (int i = 0; i < count; ++i) distance[i] = pixel[i].a ? 0 : count;
  const auto offer = [&](int to, int from) {
    if (distance[from] + 1 >= distance[to]) return;
    distance[to] = distance[from] + 1;
    pixel[to] = {pixel[from].r, pixel[from].g, pixel[from].b, 0};
  };
  for (int i = 0; i < count; ++i) {
    if (i % width > 0) offer(i, i - 1);
    if (i >= width) offer(i, i - width);
  }
  for (int i = count - 1; i >= 0; --i) {
    if (i % width < width - 1) offer(i, i + 1);
    if (i + width < count) offer(i, i + width);
  }
}

// The target needs room for the margin on all sides: a source 2 wide at x = 1 with margin 1 fills
// columns 0 to 3. Clamping the row repeats the top and bottom rows, corners included.
void Picture::Paste(const Picture& source, int x, int y, int margin) {
  for (int row = -margin; row < source.height + margin; ++row) {
    const Pixel* from = &source.pixels[std::clamp(row, 0, source.height - 1) * source.width];
    Pixel* to = &pixels[(y + row) * width + x];
    std::fill_n(to - margin, margin, from[0]);
    std::copy_n(from, source.width, to);
    std::fill_n(to + source.width, margin, from[source.width - 1]);
  }
}

}  // namespace zv
