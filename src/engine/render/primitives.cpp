/*
 * Turns shape descriptions into triangles and gathers them into meshes by material slot. Boxes,
 * wedges and extrusions are stacked as loops of points joined by walls and closed by end faces;
 * round shapes are profiles spun about y, either faceted or smooth. Builders may produce collapsed
 * faces freely, since those without area are dropped further down. Winding matters throughout:
 * loops run from +x towards +z and go from bottom to top, so that normals point outwards.
 */
#include "engine/render/primitives.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/describe.hpp"
#include "engine/render/polygon.hpp"

namespace zv {
namespace {

constexpr int kMostFacetedSides = 8;
constexpr int kMostSides = 96;
constexpr int kMostSlots = 16;
constexpr int kMostCopies = 512;
constexpr float kTiny = 1e-6f;

/// Points at one height, running from +x towards +z.
using Loop = std::vector<Vec3>;
/// An outline of (radius, height) that is spun about y, with the outside on its right.
/// It is shaded as one smooth surface; where two meet there is an edge.
using Profile = std::vector<Vec2>;

Vec3 NormalOf(const Loop& corners) {
  // Summing the cross products of a fan gives a usable normal even when some corners coincide or
  // lie on a line. A zero result marks a face without area.
  Vec3 sum(0);
  for (std::size_t i = 2; i < corners.size(); ++i) {
    sum += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
  }
  return sum == Vec3(0) ? sum : glm::normalize(sum);
}

/// A flat triangle or quadrilateral. Bit i of `rim` says that the side from corner i on is a real edge.
void AddPatch(Triangles& out, const Loop& corners, unsigned rim) {
  const Vec3 normal = NormalOf(corners);
  if (normal == Vec3(0)) return;
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  const int count = static_cast<int>(corners.size());
  for (const Vec3 corner : corners) {
    MeshVertex vertex{.position = corner, .normal = normal};
    for (int i = 0; i < count; ++i) {
      if ((rim >> i & 1) == 0) continue;
      const Vec3 along = Normalized(corners[(i + 1) % count] - corners[i]);
      // The cross product with a unit vector gives the distance to that side's line. On a 2 by 1
      // face each corner gets 0 for the two sides it touches, and 2 and 1 for the others. There is
      // room for four sides, so callers pass at most four corners.
      vertex.edges[i] = glm::length(glm::cross(along, corner - corners[i]));
    }
    out.vertices.push_back(vertex);
  }
  for (int i = 2; i < count; ++i) out.indices.insert(out.indices.end(), {first, first + i - 1, first + i});
}

/// A flat convex face; repeated corners are dropped.
void AddFace(Triangles& out, Loop corners) {
  const auto same = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < kTiny; };
  // Neighbours are compared in order, so the last corner has to be checked against the first
  // separately.
  corners.erase(std::unique(corners.begin(), corners.end(), same), corners.end());
  if (corners.size() > 1 && same(corners.front(), corners.back())) corners.pop_back();
  // A triangle ignores the fourth bit, and one or two remaining corners have no normal and add
  // nothing.
  if (corners.size() <= 4) return AddPatch(out, corners, 0b1111);

  Vec3 middle(0);
  for (const Vec3 corner : corners) middle += corner / static_cast<float>(corners.size());
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // Larger faces become a fan around the middle. Only the outer side of each triangle counts as
    // an edge, so no lines show along the spokes.
    AddPatch(out, {corners[i], corners[(i + 1) % corners.size()], middle}, 0b1);
  }
}

/// Flat faces between each loop and the next one up.
void AddWalls(Triangles& out, const std::vector<Loop>& loops) {
  for (std::size_t level = 1; level < loops.size(); ++level) {
    const Loop& lower = loops[level - 1];
    const Loop& upper = loops[level];
    // Corners are paired by index, so neighbouring loops must have the same number of points.
    // Where a loop collapses, the quadrilaterals shrink to triangles or vanish.
    for (std::size_t i = 0; i < lower.size(); ++i) {
      const std::size_t next = (i + 1) % lower.size();
      AddFace(out, {lower[i], upper[i], upper[next], lower[next]});
    }
  }
}

Triangles ConvexSolid(const std::vector<Loop>& loops) {
  Triangles out;
  AddWalls(out, loops);
  AddFace(out, loops.front());
  // The bottom loop already faces down as it runs; the top one is reversed to face up.
  AddFace(out, {loops.back().rbegin(), loops.back().rend()});
  return out;
}

void Taper(Loop& loop, const Shape& shape) {
  for (Vec3& point : loop) {
    // The height is mapped to 0 at the bottom and 1 at the top, so the base keeps its size. With a
    // taper of 0.5, points halfway up are scaled by 0.75. The taper's second number acts on z.
    const Vec2 scale = Lerp(Vec2(1), shape.taper, point.y / std::max(shape.size.y, kTiny) + 0.5f);
    point *= Vec3(scale.x, 1, scale.y);
  }
}

Triangles Transformed(const Triangles& triangles, const Mat4& matrix) {
  Triangles out;
  out.Append(triangles, matrix);
  return out;
}

Triangles Box(const Shape& shape) {
  const Vec3 half = glm::abs(shape.size) / 2.0f;
  // A bevel can't pass the smallest half size, or opposite sides would cross.
  const float bevel = std::clamp(shape.bevel, 0.0f, std::min({half.x, half.y, half.z}));
  const auto loop = [&](float y, float reach) {
    const float x = half.x - bevel;
    const float z = half.z - bevel;
    // Eight points cut off the upright corners. With a reach of 0 they fall together in pairs, and
    // AddFace makes a plain rectangle of them.
    Loop points{{x + reach, y, z},   {x, y, z + reach},   {-x, y, z + reach}, {-x - reach, y, z},
                {-x - reach, y, -z}, {-x, y, -z - reach}, {x, y, -z - reach}, {x + reach, y, -z}};
    Taper(points, shape);
    return points;
  };
  if (bevel == 0) return ConvexSolid({loop(-half.y, 0), loop(half.y, 0)});
  // For a size of 2 and a bevel of 0.25, the loops start 0.75 from the middle at height -1, reach
  // 1 at -0.75, stay there until 0.75 and draw in again at 1.
  return ConvexSolid(
      {loop(-half.y, 0), loop(bevel - half.y, bevel), loop(half.y - bevel, bevel), loop(half.y, 0)});
}

Triangles Wedge(const Shape& shape) {
  const Vec3 h = glm::abs(shape.size) / 2.0f;
  // The upper loop is folded onto the top edge at +z. Its end face has no area and is dropped, the
  // walls at both x ends become triangles, and the wall at -z becomes the slope.
  return ConvexSolid({{{h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}},
                      {{h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}}});
}

Triangles Quad(const Shape& shape) {
  const Vec3 h = glm::abs(shape.size) / 2.0f;
  Triangles out;
  AddFace(out, {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}});
  return out;
}

void AddCap(Triangles& out, const Loop& loop, const std::vector<std::array<int, 3>>& triangles, bool top) {
  const int count = static_cast<int>(loop.size());
  for (auto corners : triangles) {
    if (top) std::swap(corners[1], corners[2]);
    unsigned rim = 0;
    for (int i = 0; i < 3; ++i) {
      // Neighbours in the outline differ by 1, or by count - 1 where it wraps round. In a square
      // cut into 0, 1, 2 and 0, 2, 3, the cut from 0 to 2 differs by 2 and gets no line.
      const int apart = std::abs(corners[i] - corners[(i + 1) % 3]);
      if (apart == 1 || apart == count - 1) rim |= 1U << i;
    }
    AddPatch(out, {loop[corners[0]], loop[corners[1]], loop[corners[2]]}, rim);
  }
}

/// Built along y like the other solids, then stood up.
Triangles Extrusion(const Shape& shape) {
  std::vector<Vec2> outline;
  for (const Vec2 point : shape.outline) outline.push_back(point * Vec2(shape.size));
  if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
  if (outline.size() < 3) return {};
  // The direction is tested after scaling, because a negative size on one axis mirrors the outline
  // and turns it round. The inset and the triangulation need it counter-clockwise.
  if (SignedArea(outline) < 0) std::ranges::reverse(outline);

  const float half = std::abs(shape.size.z) / 2;
  const float shoulder = half - std::clamp(shape.bevel, 0.0f, half);
  const std::vector<Vec2> face = Inset(outline, std::max(shape.bevel, 0.0f));
  const auto loop = [](const std::vector<Vec2>& points, float y) {
    Loop lifted;
    for (const Vec2 point : points) lifted.emplace_back(point.x, y, point.y);
    return lifted;
  };
  const std::vector loops{loop(face, -half), loop(outline, -shoulder), loop(outline, shoulder),
                          loop(face, half)};
  // Both end loops come from the same points in the same order, so one set of triangles serves
  // both caps.
  const auto cap = Triangulate(face);
  Triangles out;
  AddWalls(out, loops);
  AddCap(out, loops.front(), cap, false);
  AddCap(out, loops.back(), cap, true);
  // The outline's y was stored in z while building; this quarter turn brings it back to y and lays
  // the thickness along z.
  return Transformed(out, glm::rotate(Mat4(1), -glm::half_pi<float>(), kRight));
}

int Sides(const Shape& shape) {
  return std::clamp(shape.sides, 3, kMostSides);
}

/// Half a side is skipped so that a face, not a corner, looks along +x.
Vec3 Outwards(int side, int sides) {
  const float angle = glm::two_pi<float>() * (static_cast<float>(side) + 0.5f) / static_cast<float>(sides);
  return {std::cos(angle), 0, std::sin(angle)};
}

Loop Circle(Vec2 point, int sides) {
  Loop loop;
  for (int side = 0; side < sides; ++side) loop.push_back(Outwards(side, sides) * point.x + kUp * point.y);
  return loop;
}

void SpinFaceted(Triangles& out, const Profile& profile, int sides) {
  // Two points at one height, one of them on the axis, describe a flat disc. It is made as a
  // single face, so that just its rim gets edges.
  const bool disc = profile.size() == 2 && profile[0].y == profile[1].y && profile[0].x * profile[1].x == 0;
  if (disc) {
    Loop rim = Circle(glm::max(profile[0], profile[1]), sides);
    // A profile that runs in to the axis is a top and must face up, so its rim is reversed.
    if (profile[1].x == 0) std::ranges::reverse(rim);
    return AddFace(out, rim);
  }
  std::vector<Loop> loops;
  for (const Vec2 point : profile) loops.push_back(Circle(point, sides));
  AddWalls(out, loops);
}

void SpinSmooth(Triangles& out, const Profile& profile, int sides) {
  const int last = static_cast<int>(profile.size()) - 1;
  const bool closed = glm::distance(profile.front(), profile.back()) < kTiny;
  // A side of no length, such as a bevel of 0 leaves behind, adds nothing.
  if (closed && last == 1) return;
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  for (int i = 0; i <= last; ++i) {
    const Vec2 point = profile[i];
    // In a closed profile the first and last points coincide, so their neighbours are taken from
    // the other end; this gives both the same normal and hides the seam.
    const Vec2 before = profile[i > 0 ? i - 1 : (closed ? last - 1 : 0)];
    const Vec2 after = profile[i < last ? i + 1 : (closed ? 1 : last)];
    const Vec2 along = Normalized(Normalized(point - before) + Normalized(after - point));
    Vec4 edges(MeshVertex::kNoEdge);
    // A profile of one straight piece has an edge at each end, except where the end lies on the
    // axis. Longer profiles are smooth and carry none.
    if (last == 1 && profile.front().x > 0) edges.x = glm::distance(point, profile.front());
    if (last == 1 && profile.back().x > 0) edges.y = glm::distance(point, profile.back());
    for (int side = 0; side < sides; ++side) {
      const Vec3 outwards = Outwards(side, sides);
      out.vertices.push_back({.position = outwards * point.x + kUp * point.y,
                              .normal = outwards * along.y - kUp * along.x,
                              .edges = edges});
    }
  }
  for (int i = 0; i < last; ++i) {
    for (int side = 0; side < sides; ++side) {
      // Each profile point owns a row of `sides` vertices, so adding `sides` moves to the same
      // place one row on.
      const std::uint32_t lower = first + i * sides + side;
      const std::uint32_t next = first + i * sides + (side + 1) % sides;
      // Where a row has shrunk to the axis, the triangle with two corners on it would have no
      // area, so it is left out.
      if (profile[i + 1].x > kTiny)
        out.indices.insert(out.indices.end(), {lower, lower + sides, next + sides});
      if (profile[i].x > kTiny) out.indices.insert(out.indices.end(), {lower, next + sides, next});
    }
  }
}

/// The profiles are measured along x; the result is stretched to the shape's size in z.
Triangles Spin(const Shape& shape, const std::vector<Profile>& profiles) {
  const bool faceted = shape.flat || shape.sides <= kMostFacetedSides;
  Triangles out;
  for (const Profile& profile : profiles) (faceted ? SpinFaceted : SpinSmooth)(out, profile, Sides(shape));
  // A size of 2 in x and 3 in z is spun with a radius of 1 and then stretched by 1.5 in z. The
  // check for 0 avoids a division by it.
  if (shape.size.x == shape.size.z || shape.size.x == 0) return out;
  return Transformed(out, glm::scale(Mat4(1), {1, 1, shape.size.z / shape.size.x}));
}

/// Each side of the outline as a surface of its own.
std::vector<Profile> Angular(const Profile& outline) {
  std::vector<Profile> profiles;
  for (std::size_t i = 1; i < outline.size(); ++i) profiles.push_back({outline[i - 1], outline[i]});
  return profiles;
}

void AddArc(Profile& profile, Vec2 center, Vec2 radius, float fromDegrees, float toDegrees, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float angle =
        glm::radians(Lerp(fromDegrees, toDegrees, static_cast<float>(i) / static_cast<float>(steps)));
    profile.push_back(center + radius * Vec2(std::cos(angle), std::sin(angle)));
  }
}

Triangles Cylinder(const Shape& shape) {
  const Vec2 half = glm::abs(Vec2(shape.size)) / 2.0f;
  const float top = half.x * std::max(shape.taper.x, 0.0f);
  const float bevel = std::clamp(shape.bevel, 0.0f, std::min(half.x, half.y));
  // With a size of 2, no taper and a bevel of 0.25, the points are (0, -1), (0.75, -1), (1,
  // -0.75), (1, 0.75), (0.75, 1) and (0, 1). A taper of 0 brings the top to the axis and makes a
  // cone.
  return Spin(shape, Angular({{0, -half.y},
                              {half.x - bevel, -half.y},
                              {half.x, bevel - half.y},
                              {top, half.y - bevel},
                              {std::max(top - bevel, 0.0f), half.y},
                              {0, half.y}}));
}

Triangles Capsule(const Shape& shape, bool straightMiddle) {
  const Vec2 half = glm::abs(Vec2(shape.size)) / 2.0f;
  // A capsule's ends are round until it is lower than it is wide; then they flatten to fit. At 1
  // wide and 3 tall, the arcs are centred at -1 and 1 with a straight wall between them.
  const Vec2 radius(half.x, straightMiddle ? std::min(half.x, half.y) : half.y);
  const int steps = std::max(Sides(shape) / 4, 1);
  Profile profile;
  AddArc(profile, {0, radius.y - half.y}, radius, -90, 0, steps);
  // Without a straight middle both arcs share the point at the widest place, so one of the two is
  // removed.
  if (radius.y == half.y) profile.pop_back();
  AddArc(profile, {0, half.y - radius.y}, radius, 0, 90, steps);
  // The cosine of 90 degrees is not exactly 0 in floats, so the poles are set onto the axis.
  profile.front().x = profile.back().x = 0;
  return Spin(shape, {profile});
}

Triangles Hoop(const Shape& shape, bool round) {
  const Vec2 half = glm::abs(Vec2(shape.size)) / 2.0f;
  // Without a thickness the wall is as wide as the hoop is tall, but no wider than the radius,
  // which keeps the hole from going below 0. A hoop 4 wide and 0.5 tall gets an inner radius of
  // 1.5.
  const float wall = std::min(shape.thickness > 0 ? shape.thickness : 2 * half.y, half.x);
  const float inner = half.x - wall;
  if (!round) {
    return Spin(shape,
                Angular({{inner, -half.y}, {half.x, -half.y}, half, {inner, half.y}, {inner, -half.y}}));
  }
  Profile profile;
  AddArc(profile, {inner + wall / 2, 0}, {wall / 2, half.y}, 0, 360, std::clamp(Sides(shape) / 2, 4, 10));
  // Rounding leaves 360 degrees slightly off 0, so the end is copied to close the profile exactly.
  profile.back() = profile.front();
  return Spin(shape, {profile});
}

}  // namespace

Triangles BuildPrimitive(const Shape& shape) {
  switch (shape.shape) {
    case Shape::Kind::box: return Box(shape);
    case Shape::Kind::wedge: return Wedge(shape);
    case Shape::Kind::cylinder: return Cylinder(shape);
    case Shape::Kind::sphere: return Capsule(shape, false);
    case Shape::Kind::capsule: return Capsule(shape, true);
    case Shape::Kind::torus: return Hoop(shape, true);
    case Shape::Kind::ring: return Hoop(shape, false);
    case Shape::Kind::extrude: return Extrusion(shape);
    case Shape::Kind::quad: return Quad(shape);
  }
  return {};
}

std::shared_ptr<const Mesh> BuildMesh(std::span<const Shape> parts) {
  std::vector<Triangles> slots;
  for (const Shape& part : parts) {
    Triangles primitive = BuildPrimitive(part);
    for (MeshVertex& vertex : primitive.vertices) vertex.color = Pack(part.color);
    const std::size_t slot = std::clamp(part.slot, 0, kMostSlots - 1);
    // Slots passed over on the way stay empty, and MeshRenderer::Submit skips them.
    slots.resize(std::max(slots.size(), slot + 1));
    for (int copy = 0; copy < std::min(part.repeat, kMostCopies); ++copy) {
      const auto times = static_cast<float>(copy);
      // Read from the right: a copy is rotated in place, moved out by its position and steps, then
      // turned about the origin. At position (2, 0, 0) with a turn of 90 about y, four copies
      // stand in a circle of radius 2.
      const Mat4 place = glm::mat4_cast(FromEuler(part.turn * times)) *
                         glm::translate(Mat4(1), part.position + part.step * times) *
                         glm::mat4_cast(FromEuler(part.rotation));
      slots[slot].Append(primitive, place);
      // The mirror comes after the placing, so the twin lands on the other side of the x = 0
      // plane.
      if (part.mirror) slots[slot].Append(primitive, glm::scale(Mat4(1), {-1, 1, 1}) * place);
    }
  }
  return std::make_shared<const Mesh>(std::move(slots));
}

const std::shared_ptr<const Mesh>& Model::Built() const {
  // Built on first request and then kept, so renderers of one model share one mesh.
  if (!mesh_) mesh_ = BuildMesh(parts);
  return mesh_;
}

ZV_ENUM(Shape::Kind, box, wedge, cylinder, sphere, capsule, torus, ring, extrude, quad);

ZV_DESCRIBE(Shape) {
  ZV_FIELDS(shape, size, position, rotation, slot, color, taper, bevel, thickness, sides, flat, outline,
            mirror, repeat, step, turn);
}

ZV_DESCRIBE(Model) {
  ZV_FIELDS(parts);
}

}  // namespace zv
