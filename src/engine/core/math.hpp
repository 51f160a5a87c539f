#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

/// A colour with straight alpha, each channel from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  Vec4 Rgba() const { return {r, g, b, a}; }
  Vec3 Rgb() const { return {r, g, b}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

inline float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

/// Linear interpolation with `t` held between 0 and 1.
float Lerp(float from, float to, float t);
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Color Lerp(Color from, Color to, float t);
Quat Slerp(Quat from, Quat to, float t);

/// Goes at most `step` along the straight line to the target, and lands on it exactly.
float MoveTowards(float from, float to, float step);
Vec2 MoveTowards(Vec2 from, Vec2 to, float step);
Vec3 MoveTowards(Vec3 from, Vec3 to, float step);

/// The unit vector, or zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);

/// Degrees, applied z, x, y.
Quat FromEuler(Vec3 degrees);
/// Each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
/// The rotation that turns +z to `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// The shortest turn between two angles, in (-180, 180].
float AngleDelta(float fromDegrees, float toDegrees);
/// The angle between two directions, in degrees.
float AngleBetween(Vec3 a, Vec3 b);

/// Rounds halves to even.
double Round(double value, int decimals = 0);
/// Rounds halves to even, and stops at the limits of int.
int RoundToInt(double value);

}  // namespace zv
