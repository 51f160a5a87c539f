/*
 * Measures, cuts up and shrinks flat outlines, resting on the sign of a cross product to tell left
 * from right. Triangulate and Inset both expect a counter-clockwise outline; SignedArea tells
 * which way one runs.
 */
#include "engine/render/polygon.hpp"

#include <numeric>

namespace zv {
namespace {

/// Positive when the way from `a` over `b` to `c` bends left.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
  // This is twice the signed area of the triangle, and 0 when the three points lie on a line.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool IsEar(std::span<const Vec2> outline, const std::array<int, 3>& corners, const std::vector<int>& left) {
  const Vec2 a = outline[corners[0]];
  const Vec2 b = outline[corners[1]];
  const Vec2 c = outline[corners[2]];
  return Turn(a, b, c) > 0 && std::ranges::none_of(left, [&](int index) {
           const Vec2 p = outline[index];
           // Points equal to a corner are passed over, or the ear's own corners would block it.
           // Other points block it even when they lie just on its border.
           return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 &&
                  Turn(c, a, p) >= 0;
         });
}

}  // namespace

float SignedArea(std::span<const Vec2> outline) {
  float sum = 0;
  for (std::size_t i = 2; i < outline.size(); ++i) sum += Turn(outline[0], outline[i - 1], outline[i]);
  return sum / 2;
}

std::vector<std::array<int, 3>> Triangulate(std::span<const Vec2> outline) {
  std::vector<int> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  const auto cornersAt = [&](std::size_t i) {
    return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
  };
  std::vector<std::array<int, 3>> triangles;
  // Each round removes one corner, so the loop ends after n - 2 triangles whatever the shape.
  while (left.size() >= 3) {
    // An outline that crosses itself may have no ear; its last corner goes then.
    std::size_t ear = 0;
    while (ear + 1 < left.size() && !IsEar(outline, cornersAt(ear), left)) ++ear;
    triangles.push_back(cornersAt(ear));
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  return triangles;
}

std::vector<Vec2> Inset(std::span<const Vec2> outline, float distance) {
  constexpr float kShortestMitre = 0.2f;  // Keeps a sharp tip from shooting through the outline.
  const auto inwards = [](Vec2 from, Vec2 to) { return Normalized(Vec2(from.y - to.y, to.x - from.x)); };
  const std::size_t count = outline.size();
  std::vector<Vec2> inset;
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 before = inwards(outline[(i + count - 1) % count], outline[i]);
    const Vec2 mitre = Normalized(before + inwards(outline[i], outline[(i + 1) % count]));
    // The corner must move further than the sides do: at a right angle the dot product is 0.707,
    // so a distance of 1 moves it 1.414. The limit caps this at five times the distance.
    inset.push_back(outline[i] + mitre * distance / std::max(glm::dot(mitre, before), kShortestMitre));
  }
  return inset;
}

}  // namespace zv
