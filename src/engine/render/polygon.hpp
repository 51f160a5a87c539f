#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.hpp"

// Sums on flat outlines.
namespace zv {

/// Positive when the outline runs counter-clockwise.
float SignedArea(std::span<const Vec2> outline);
/// Cuts a counter-clockwise outline into triangles, as indices into it.
std::vector<std::array<int, 3>> Triangulate(std::span<const Vec2> outline);
/// A counter-clockwise outline with each side moved inwards.
std::vector<Vec2> Inset(std::span<const Vec2> outline, float distance);

}  // namespace zv
