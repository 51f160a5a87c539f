/*
 * Interpolation, stepping, rotation and rounding helpers over glm types. The vector overloads
 * share templates, and the angle functions rely on WrapDegrees to bring results into one turn.
 * Rotations take +z as forward and +y as up.
 */
#include "engine/core/math.hpp"

#include <climits>

namespace zv {
namespace {

constexpr float kShortestDirection = 1e-5f;

template <class V>
V MoveVectorTowards(V from, V to, float step) {
  const float distance = glm::distance(from, to);
  // The zero test matters for a negative step, where equal points would otherwise divide by zero.
  return distance <= step || distance == 0 ? to : from + (to - from) / distance * step;
}

template <class V>
V NormalizedVector(V vector) {
  const float length = glm::length(vector);
  return length > kShortestDirection ? vector / length : V(0);
}

float WrapDegrees(float degrees) {
  // -30 gives -30 + 360 = 330. A tiny negative angle can round up to 360 itself, which the next
  // line turns into 0.
  const float wrapped = degrees - 360 * std::floor(degrees / 360);
  return wrapped < 360 ? wrapped : 0;
}

}  // namespace

float Lerp(float from, float to, float t) {
  return from + (to - from) * Clamp01(t);
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
  return from + (to - from) * Clamp01(t);
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
  return from + (to - from) * Clamp01(t);
}

Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quat Slerp(Quat from, Quat to, float t) {
  return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float MoveTowards(float from, float to, float step) {
  return std::abs(to - from) <= step ? to : from + (to > from ? step : -step);
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
  return MoveVectorTowards(from, to, step);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float step) {
  return MoveVectorTowards(from, to, step);
}

Vec2 Normalized(Vec2 vector) {
  return NormalizedVector(vector);
}

Vec3 Normalized(Vec3 vector) {
  return NormalizedVector(vector);
}

Quat FromEuler(Vec3 degrees) {
  const Vec3 radians = glm::radians(degrees);
  // Quaternion products act from right to left: z first, then x, then y.
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) *
         glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  // Column 2 is where +z ends up, so this is the horizontal length of the view direction; near
  // zero its heading means nothing, and yaw is read from the x axis instead.
  const float level = std::hypot(m[2].x, m[2].z);
  // Looking straight up or down, yaw and roll are one turn; call all of it yaw.
  const bool vertical = level < 1e-4f;
  const Vec3 degrees = glm::degrees(Vec3(std::atan2(-m[2].y, level),
                                         vertical ? std::atan2(-m[0].z, m[0].x) : std::atan2(m[2].x, m[2].z),
                                         vertical ? 0 : std::atan2(m[0].y, m[1].y)));
  return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3(0)) return kNoRotation;
  Vec3 x = Normalized(glm::cross(up, z));
  // When `up` is parallel to the direction the cross product vanishes, so another axis, chosen not
  // to be parallel as well, stands in.
  if (x == Vec3(0)) x = glm::normalize(glm::cross(std::abs(z.z) < 0.9f ? kForward : kUp, z));
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

float AngleDelta(float fromDegrees, float toDegrees) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
  const float delta = WrapDegrees(toDegrees - fromDegrees);
  return delta > 180 ? delta - 360 : delta;
}

float AngleBetween(Vec3 a, Vec3 b) {
  // Neither vector needs unit length, and small angles stay accurate, unlike with an arc cosine.
  return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

double Round(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

int RoundToInt(double value) {
  // Converting NaN or an out-of-range double to int is undefined, so both are dealt with before
  // the cast: 3e9 gives 2147483647.
  return std::isnan(value) ? 0
                           : static_cast<int>(std::clamp<double>(std::nearbyint(value), INT_MIN, INT_MAX));
}

}  // namespace zv
