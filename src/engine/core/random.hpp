#pragma once

#include <cstdint>

namespace zv {

/// A seeded random source. The game's own is `app().Rng()`. Not for secrets.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  /// From `min` up to but not including `max`; `min` when the range is empty.
  int Range(int min, int max);
  float Range(float min, float max);
  /// In [0, 1).
  float Fraction();

 private:
  std::uint64_t state_;
};

}  // namespace zv
