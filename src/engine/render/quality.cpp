/*
 * Keeps the chosen graphics quality level and the anti-aliasing sample count in shared state, on
 * top of a constant table of four levels indexed by level number.
 */
#include "engine/render/quality.hpp"

#include <array>

#include "engine/core/app.hpp"

namespace zv {
namespace {

constexpr std::array<QualityLevel, 4> kLevels{{
    {"Low", false, false, 0.4f, 0},
    {"Medium", true, false, 0.7f, 0},
    {"High", true, true, 1, 0},
    {"Ultra", true, true, 1, 4},
}};

struct QualityState {
  int level = 2;
  int antiAliasing = 0;
};

}  // namespace

std::span<const QualityLevel> Quality::Levels() {
  return kLevels;
}

const QualityLevel& Quality::Current() {
  return kLevels[Level()];
}

int Quality::Level() {
  return state<QualityState>().level;
}

void Quality::SetLevel(int level) {
  state<QualityState>().level = std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1);
  // This replaces a sample count set earlier, so a custom count has to be set after the level.
  SetAntiAliasing(Current().antiAliasing);
}

int Quality::AntiAliasing() {
  return state<QualityState>().antiAliasing;
}

void Quality::SetAntiAliasing(int samples) {
  state<QualityState>().antiAliasing = std::max(samples, 0);
}

}  // namespace zv
