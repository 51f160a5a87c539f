#pragma once

#include "engine/core/math.hpp"

namespace zv {

/// The air that a scene floats in: its gradient, sun, soft light and fog. A data asset, or written in place.
struct Sky {
  Color top{0.16f, 0.42f, 0.88f};
  Color horizon{0.76f, 0.88f, 0.99f};
  Color bottom{0.33f, 0.50f, 0.82f};
  Color clouds{1, 1, 1, 0.55f};  ///< Alpha is how thick they are.
  float stars = 0;               ///< Their brightness, 0 to 1.

  Color sunColor{1, 0.95f, 0.84f};
  float sunHeight = 38;  ///< Degrees above the horizon.
  float sunYaw = -40;    ///< Degrees to the right of +z.
  float sunSize = 2.5f;  ///< Radius of the disc in degrees; 0 hides it and its glow.
  float sunStrength = 0.42f;

  Color lightAbove{0.70f, 0.74f, 0.82f};  ///< Soft light on faces that look up.
  Color lightBelow{0.40f, 0.42f, 0.56f};  ///< And on those that look down.

  float fogStart = 25;
  float fogEnd = 220;  ///< Things have become sky here, or at the camera's far clip when that is nearer.

  /// From the scene towards the sun.
  Vec3 SunDirection() const { return FromEuler({-sunHeight, sunYaw, 0}) * kForward; }
  bool operator==(const Sky&) const = default;
};

}  // namespace zv
