/*
 * Gives each collider shape as convex pieces in world space and keeps PhysicsState told of which
 * are enabled. Most shapes list points around their center and let Hull carry them through the
 * object's transform; a capsule is a segment with a radius instead. BoxCollider2D isn't registered
 * there and is found by Probe, which tests the point in the object's local space.
 */
#include "engine/physics/collider.hpp"

#include <glm/gtc/constants.hpp>

#include "engine/core/describe.hpp"
#include "engine/physics/physics_state.hpp"
#include "engine/scene/scenes.hpp"

namespace zv {

ZV_DESCRIBE(Collider, Component) {
  ZV_FIELDS(isTrigger, center);
}
ZV_DESCRIBE(BoxCollider, Collider) {
  ZV_FIELDS(size);
}
ZV_DESCRIBE(RampCollider, Collider) {
  ZV_FIELDS(size);
}
ZV_DESCRIBE(CylinderCollider, Collider) {
  ZV_FIELDS(size);
}
ZV_DESCRIBE(CapsuleCollider, Collider) {
  ZV_FIELDS(radius, height);
}
ZV_DESCRIBE(MeshCollider, Collider) {
  ZV_FIELDS(vertices, triangles);
}
ZV_DESCRIBE(BoxCollider2D, Component) {
  ZV_FIELDS(size, offset);
}

void Collider::OnEnable() {
  state<PhysicsState>().Add(*this);
}

void Collider::OnDisable() {
  state<PhysicsState>().Remove(*this);
}

Convex Collider::Hull(std::vector<Vec3> points) const {
  // The center is added before the transform, so it turns and scales with the object.
  for (Vec3& point : points) point = object->PointToWorld(center + point);
  return {std::move(points)};
}

std::vector<Convex> BoxCollider::Pieces() const {
  const Vec3 half = size / 2.0f;
  std::vector<Vec3> corners;
  // The three low bits of i pick the signs: with size (2, 4, 6), i = 5 gives (1, -2, 3).
  for (int i = 0; i < 8; ++i) corners.push_back(half * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
  return {Hull(std::move(corners))};
}

std::vector<Convex> RampCollider::Pieces() const {
  // Four corners of the floor and the two upper ones at +z.
  std::vector<Vec3> corners{{-1, -1, -1}, {1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
  for (Vec3& corner : corners) corner *= size / 2.0f;
  return {Hull(std::move(corners))};
}

std::vector<Convex> CylinderCollider::Pieces() const {
  // The corners lie on the round outline, so the flat sides cut in by up to 1 - cos(7.5°), about
  // 0.9% of the radius.
  constexpr int kSides = 24;
  std::vector<Vec3> rims;
  for (int i = 0; i < kSides; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kSides;
    for (const float end : {-1.0f, 1.0f})
      rims.push_back(Vec3(std::cos(angle), end, std::sin(angle)) * size / 2.0f);
  }
  return {Hull(std::move(rims))};
}

Capsule CapsuleCollider::Shape() const {
  const Vec3 scale = glm::abs(object->WorldScale());
  // The radius is a single number, so under uneven scale the wider of x and z wins.
  const float worldRadius = radius * std::max(scale.x, scale.z);
  // The height includes both caps: radius 0.5 and height 2 put the ends 0.5 from the middle. When
  // the radius takes up the whole height, the clamp leaves a sphere.
  const Vec3 half = object->Up() * std::max(height * scale.y / 2 - worldRadius, 0.0f);
  const Vec3 middle = object->PointToWorld(center);
  return {middle - half, middle + half, worldRadius};
}

std::vector<Convex> CapsuleCollider::Pieces() const {
  const Capsule shape = Shape();
  return {{{shape.bottom, shape.top}, shape.radius}};
}

std::vector<Convex> MeshCollider::Pieces() const {
  if (vertices.empty()) return {};
  if (triangles.empty()) return {Hull(vertices)};
  const auto known = [&](int index) { return index >= 0 && index < std::ssize(vertices); };
  // The loop below indexes without checks, so one bad index or a leftover one drops the whole
  // mesh.
  if (triangles.size() % 3 != 0 || !std::ranges::all_of(triangles, known)) {
    Log::Error("The triangles of the collider of " + object->Path() + " don't fit its vertices");
    return {};
  }
  std::vector<Convex> pieces;
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    // A piece for each triangle keeps hollows open, which one hull would fill.
    pieces.push_back(Hull({vertices[triangles[i]], vertices[triangles[i + 1]], vertices[triangles[i + 2]]}));
  }
  return pieces;
}

bool BoxCollider2D::Contains(Vec2 worldPoint) const {
  // The object's own z puts the point at its depth before the pose is undone. Points on the edge
  // count as inside.
  const Vec2 local = Vec2(object->PointToLocal(Vec3(worldPoint, object->Position().z))) - offset;
  return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

BoxCollider2D* BoxCollider2D::Probe(Vec2 worldPoint) {
  for (BoxCollider2D* collider : Scenes::FindAll<BoxCollider2D>()) {
    if (collider->IsLive() && collider->Contains(worldPoint)) return collider;
  }
  return nullptr;
}

}  // namespace zv
