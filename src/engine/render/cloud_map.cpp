/*
 * Builds a tiling cloud picture by summing five layers of blended random values, each twice as
 * fine and half as strong as the one before. MakeCloudMap has AddOctave add every layer to one
 * field, then turns the sums into bytes. The layers draw from one seeded generator in turn, so a
 * change in their order or size changes the whole picture.
 */
#include "engine/render/cloud_map.hpp"

#include "engine/core/random.hpp"

namespace zv {
namespace {

constexpr int kSide = 256;
constexpr int kCoarsestCells = 4;
// The cells of each octave, here 4 up to 64, must divide kSide, because AddOctave steps in whole
// spans.
constexpr int kOctaves = 5;
constexpr std::uint64_t kSeed = 11;
constexpr float kClearBelow = 0.46f;
constexpr float kSolidAbove = 0.78f;

float Ease(float t) {
  return t * t * (3 - 2 * t);
}

/// Adds smoothly blended random values on a lattice of `cells` a side.
void AddOctave(std::vector<float>& field, int cells, float weight, Random& random) {
  std::vector<float> lattice(static_cast<std::size_t>(cells) * cells);
  for (float& value : lattice) value = random.Fraction() * weight;
  const int span = kSide / cells;
  for (int y = 0; y < kSide; ++y) {
    const float* row = &lattice[static_cast<std::size_t>(y / span) * cells];
    // After the last row comes the first again, and likewise for columns, so opposite edges join.
    const float* nextRow = &lattice[static_cast<std::size_t>((y / span + 1) % cells) * cells];
    const float down = Ease(static_cast<float>(y % span) / static_cast<float>(span));
    for (int x = 0; x < kSide; ++x) {
      const int cell = x / span;
      const int next = (cell + 1) % cells;
      const float left = row[cell] + (nextRow[cell] - row[cell]) * down;
      const float right = row[next] + (nextRow[next] - row[next]) * down;
      field[y * kSide + x] +=
          left + (right - left) * Ease(static_cast<float>(x % span) / static_cast<float>(span));
    }
  }
}

}  // namespace

Bitmap MakeCloudMap() {
  Random random(kSeed);
  std::vector<float> field(static_cast<std::size_t>(kSide) * kSide);
  for (int octave = 0; octave < kOctaves; ++octave) {
    AddOctave(field, kCoarsestCells << octave, 1.0f / static_cast<float>(2 << octave), random);
  }
  Bitmap map(kSide, kSide, 1);
  // A sum of 0.62 lies halfway between the limits and gives 127; 0.46 gives 0.
  std::ranges::transform(field, map.pixels.begin(), [](float value) {
    return static_cast<std::uint8_t>(255 *
                                     Ease(Clamp01((value - kClearBelow) / (kSolidAbove - kClearBelow))));
  });
  return map;
}

}  // namespace zv
