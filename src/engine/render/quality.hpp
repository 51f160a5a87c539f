#pragma once

#include <span>
#include <string_view>

namespace zv {

/// What one graphics quality level draws.
struct QualityLevel {
  std::string_view name;
  bool grids;
  bool clouds;
  float particleShare;
  int antiAliasing;  ///< Samples a pixel; 0 is off.
};

/// The graphics quality: "Low" 0, "Medium" 1, "High" 2 (the default) and "Ultra" 3.
class Quality {
 public:
  static std::span<const QualityLevel> Levels();
  static const QualityLevel& Current();
  static int Level();
  /// Clamped. Also sets the level's anti-aliasing.
  static void SetLevel(int level);

  static int AntiAliasing();
  /// Samples a pixel; the nearest that the device has is used.
  static void SetAntiAliasing(int samples);
};

}  // namespace zv
