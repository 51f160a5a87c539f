#include "engine/core/random.hpp"

namespace zv {

// SplitMix64: the same sequence on every machine, which the standard distributions don't promise.
std::uint64_t Random::Next() {
  std::uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
  return mixed ^ (mixed >> 31);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

float Random::Range(float min, float max) {
  return min + (max - min) * Fraction();
}

float Random::Fraction() {
  return static_cast<float>(Next() >> 40) * 0x1p-24f;
}

}  // namespace zv
