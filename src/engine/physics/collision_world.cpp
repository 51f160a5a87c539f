/*
 * Keeps the convex pieces of colliders in a Bullet bounding volume tree and answers casts and
 * nearness queries on them. Place and Remove keep the tree and the map of pieces in step, as each
 * leaf points at a Piece stored in the map. A query gathers candidates by their bounds, then
 * Measure finds the gap to each; a cast goes on to follow that gap along the motion. Shapes are
 * points with a radius, which is taken off the distance between the bare points' hulls.
 */
#include "engine/physics/collision_world.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionShapes/btConvexPointCloudShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <array>
#include <span>
#include <unordered_map>

namespace zv {
namespace {

static_assert(sizeof(btScalar) == sizeof(double),
              "Normals on large blocks are only clean in double precision");

/// How far into the skin a path may dip and still count as sliding past.
constexpr double kGraze = 0.002;
constexpr double kPrecision = 1e-6;
// Running out of steps counts as arriving, so the shape stops at the place reached so far rather
// than passing through.
constexpr int kMaxAdvances = 32;

btVector3 ToBullet(Vec3 v) {
  return {v.x, v.y, v.z};
}

Vec3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

std::vector<btVector3> ToBullet(const std::vector<Vec3>& points) {
  std::vector<btVector3> converted;
  converted.reserve(points.size());
  for (const Vec3 point : points) converted.push_back(ToBullet(point));
  return converted;
}

/// Shapes are used without Bullet's margins, which would round the edges and groove the seams.
struct Hull {
  // Not owned: the points have to outlive the hull and the Bullet shape made from it.
  std::span<btVector3> points;
  double radius = 0;

  btConvexPointCloudShape Shape() const {
    // The last argument skips Bullet's own bounding box, since Bounds makes the one used here.
    return {points.data(), static_cast<int>(points.size()), btVector3(1, 1, 1), false};
  }
  btDbvtVolume Bounds(double extra = 0) const {
    btDbvtVolume bounds = btDbvtVolume::FromPoints(points.data(), static_cast<int>(points.size()));
    bounds.Expand(btVector3(1, 1, 1) * (radius + extra));
    return bounds;
  }
};

struct Piece {
  Collider* collider = nullptr;
  std::vector<btVector3> points;
  double radius = 0;
  // The leaf's data points back at this piece, so a piece must not move in memory while it is in
  // the tree.
  btDbvtNode* leaf = nullptr;

  Hull AsHull() { return {points, radius}; }
};

// The normal points from the fixed shape to the moving one, and the gap is negative when they
// overlap.
struct Separation {
  btVector3 point;
  btVector3 normal;
  double gap = 0;

  Contact With(Collider* collider, double fraction = 0) const {
    return {collider, FromBullet(point), FromBullet(normal), static_cast<float>(fraction),
            static_cast<float>(gap)};
  }
};

/// How a shape, shifted by `offset`, lies to a fixed one.
Separation Measure(const Hull& moving, const btVector3& offset, const Hull& fixed) {
  const btConvexPointCloudShape a = fixed.Shape();
  const btConvexPointCloudShape b = moving.Shape();
  const btTransform& inPlace = btTransform::getIdentity();
  const btTransform shifted(btMatrix3x3::getIdentity(), offset);
  const btVector3 up(0, 1, 0);
  // Hulls 1.0 apart with radii 0.5 and 0.2 have a gap of 0.3.
  const double radii = moving.radius + fixed.radius;

  btGjkEpaSolver2::sResults result;
  // Measures the hulls without their radii. When these all but touch, the direction between them
  // is no longer reliable, so penetration is asked instead.
  if (btGjkEpaSolver2::Distance(&a, inPlace, &b, shifted, up, result) && result.distance > kPrecision) {
    // Bullet's normal runs from the second shape to the first, here from moving to fixed, hence
    // the sign. The witness is shifted out to the rounded surface.
    return {result.witnesses[0] - result.normal * fixed.radius, -result.normal, result.distance - radii};
  }
  // The distance is negative here, so the depth and the radii add up to a deeper overlap.
  if (btGjkEpaSolver2::Penetration(&a, inPlace, &b, shifted, up, result, false)) {
    return {result.witnesses[0], -result.normal, result.distance - radii};
  }
  // When neither query has an answer, the hulls are taken as just touching, with up as the way
  // out.
  return {moving.points[0] + offset, up, -radii};
}

/// Advances from `fraction` until the gap has shrunk to `gap`; false when it never does. The gap is a convex
/// function of the fraction, so following its slope can't overshoot, however thin the piece.
bool Advance(const Hull& moving, const btVector3& motion, const Hull& fixed, double gap, double& fraction,
             Separation& at) {
  for (int i = 0; i < kMaxAdvances && at.gap > gap + kPrecision; ++i) {
    // How much the gap would shrink over the whole motion if the normal stayed the same.
    const double closing = -at.normal.dot(motion);
    // Parallel or moving away: the gap, being convex, won't shrink later either.
    if (closing <= 0) return false;
    // With 1.0 left to close and a closing of 2, the fraction grows by 0.5; the gap is then
    // measured anew, as the normal may have turned. If the gap is small enough from the start, the
    // fraction stays as it was.
    fraction += (at.gap - gap) / closing;
    if (fraction > 1) return false;
    at = Measure(moving, motion * fraction, fixed);
  }
  return true;
}

std::optional<Contact> CastAgainst(const Hull& moving, const btVector3& motion, Piece& piece) {
  const Hull fixed = piece.AsHull();
  Separation at = Measure(moving, btVector3(0, 0, 0), fixed);
  // Taken before the advance changes `at`. A shape that starts closer than the skin may dip kGraze
  // below its own starting gap: 0.005 allows 0.003, and an overlap of -0.1 allows -0.102.
  const double grazing = std::min<double>(at.gap, kSkin) - kGraze;
  double fraction = 0;
  if (!Advance(moving, motion, fixed, kSkin, fraction, at)) return std::nullopt;

  // However short the motion, it is a hit when it heads squarely in.
  const Contact contact = at.With(piece.collider, fraction);
  // True when the motion is less than 60 degrees off the inward normal. Against a floor, (1, -1,
  // 0) closes 1 against a limit of 0.71 and heads in; (2, -1, 0) closes 1 against 1.12 and
  // doesn't.
  const bool headsIn = -at.normal.dot(motion) > 0.5 * motion.length();
  // A shallower path is a hit only if it goes on to dip below the grazing gap within the motion.
  // The contact was copied before, so it still tells where the skin was met. A zero motion fails
  // both tests and hits nothing.
  if (headsIn || Advance(moving, motion, fixed, grazing, fraction, at)) return contact;
  return std::nullopt;
}

}  // namespace

struct CollisionWorld::Internals {
  btDbvt tree;
  std::unordered_map<const Collider*, std::vector<Piece>> pieces;

  std::vector<Piece*> Within(const btDbvtVolume& bounds, const Filter& accepts) const {
    struct Gather : btDbvt::ICollide {
      using ICollide::Process;
      void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<Piece*>(leaf->data)); }
      std::vector<Piece*> found;
    } gather;
    tree.collideTV(tree.m_root, bounds, gather);
    // Overlapping bounds don't prove closeness, so callers still measure what is left.
    std::erase_if(gather.found, [&](const Piece* piece) { return !accepts(piece->collider); });
    return std::move(gather.found);
  }
};

CollisionWorld::CollisionWorld() : internals_(std::make_unique<Internals>()) {}
CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::Place(Collider* collider, const std::vector<Convex>& pieces) {
  // With another number of pieces, resizing could move them and leave leaves pointing at old
  // memory, so the leaves go first. With the same number the resize below changes nothing and the
  // leaves are reused.
  if (internals_->pieces[collider].size() != pieces.size()) Remove(collider);
  std::vector<Piece>& placed = internals_->pieces[collider];
  placed.resize(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Piece& piece = placed[i];
    // Carries the old leaf over, so that a piece already in the tree is updated instead of
    // inserted twice.
    piece = {collider, ToBullet(pieces[i].points), pieces[i].radius, piece.leaf};
    btDbvtVolume bounds = piece.AsHull().Bounds();
    if (piece.leaf) {
      internals_->tree.update(piece.leaf, bounds);
    } else {
      piece.leaf = internals_->tree.insert(bounds, &piece);
    }
  }
}

void CollisionWorld::Remove(const Collider* collider) {
  const auto found = internals_->pieces.find(collider);
  if (found == internals_->pieces.end()) return;
  // The leaves must go before the pieces that they point at are destroyed.
  for (const Piece& piece : found->second) internals_->tree.remove(piece.leaf);
  internals_->pieces.erase(found);
}

std::optional<Contact> CollisionWorld::Cast(const Capsule& capsule, Vec3 motion,
                                            const Filter& accepts) const {
  std::array ends{ToBullet(capsule.bottom), ToBullet(capsule.top)};
  const Hull moving{ends, capsule.radius};
  // Grown by the skin, because a cast stops that far short of a surface.
  btDbvtVolume bounds = moving.Bounds(kSkin);
  // Stretches the bounds just towards the motion, so that they cover the path from start to end.
  bounds.SignedExpand(ToBullet(motion));

  std::optional<Contact> first;
  for (Piece* piece : internals_->Within(bounds, accepts)) {
    const auto contact = CastAgainst(moving, ToBullet(motion), *piece);
    if (!contact) continue;
    // Of two that are touched already, such as at a seam, the one met more squarely is the real surface.
    const bool squarer = first && contact->fraction == first->fraction &&
                         glm::dot(contact->normal, motion) < glm::dot(first->normal, motion);
    // Ties are exact mainly at fraction 0, where nothing had to be advanced; the lower dot product
    // is the squarer one.
    if (!first || contact->fraction < first->fraction || squarer) first = contact;
  }
  return first;
}

std::vector<Contact> CollisionWorld::Near(const Convex& shape, float gap, const Filter& accepts) const {
  std::vector<btVector3> points = ToBullet(shape.points);
  const Hull hull{points, shape.radius};
  std::vector<Contact> contacts;
  for (Piece* piece : internals_->Within(hull.Bounds(gap), accepts)) {
    const Separation at = Measure(hull, btVector3(0, 0, 0), piece->AsHull());
    // Overlaps have a negative gap and are included. Each piece gives its own contact, so a
    // collider of several pieces can appear more than once.
    if (at.gap < gap) contacts.push_back(at.With(piece->collider));
  }
  return contacts;
}

}  // namespace zv
