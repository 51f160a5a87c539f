#include "engine/physics/movement.hpp"

namespace zv {
namespace {

constexpr int kMaxPlanes = 4;
constexpr int kMaxBumps = 8;
constexpr float kNegligible = 1e-6f;
/// A capsule rests on an edge as long as the edge is under it at least this much.
constexpr float kMinEdgeNormal = 0.2f;
/// How far beyond an edge its top is looked for.
constexpr float kLedgeReach = 3 * kSkin;

Vec3 Level(Vec3 vector) {
  return {vector.x, 0, vector.z};
}

bool Negligible(Vec3 motion) {
  return glm::length(motion) < kNegligible;
}

/// One move in progress.
class Mover {
 public:
  Mover(const Capsule& capsule, const Sweep& sweep, const Footing& footing = {})
      : start_(capsule),
        sweep_(sweep),
        stepHeight_(footing.stepHeight),
        minGroundNormal_(std::cos(glm::radians(footing.slopeLimit)) - kNegligible) {}

  // Each of these three clips what is left of the motion that was asked for, not of the last slide, which
  // would swing to and fro in a blunt corner.
  void Slide(Vec3 wish) {
    std::vector<Vec3> planes;
    while (planes.size() < kMaxPlanes) {
      const auto contact = Go(ClipToPlanes(wish, planes));
      if (!contact) return;
      wish *= 1 - contact->fraction;
      planes.push_back(contact->normal);
    }
  }

  /// Returns how far the body was lifted over steps, which it has to come down again.
  float Cross(Vec3 wish) {
    std::vector<Vec3> walls;
    Vec3 ground = kUp;
    float lifted = 0;
    for (int bump = 0; bump < kMaxBumps && walls.size() < kMaxPlanes; ++bump) {
      Vec3 motion = ClipToPlanes(wish, walls);
      motion.y = std::max(-glm::dot(motion, ground) / ground.y, 0.0f);
      const auto contact = Go(motion);
      if (!contact) break;
      wish *= 1 - contact->fraction;
      if (contact->normal.y >= minGroundNormal_) {
        ground = contact->normal;
      } else if (const float lift = StepUp(*contact, stepHeight_ - lifted); lift > 0) {
        lifted += lift;
        ground = kUp;
      } else {
        // A steep slope counts as an upright wall, or pushing against it would climb it.
        walls.push_back(Normalized(Level(contact->normal)));
      }
    }
    return lifted;
  }

  /// True when it ends on ground.
  bool Descend(float depth) {
    std::vector<Vec3> planes;
    while (planes.size() < kMaxPlanes) {
      const Vec3 motion = ClipToPlanes(-kUp * depth, planes);
      // Wedged between slopes, the body has to be able to jump out.
      if (planes.size() > 1 && motion.y > -kNegligible) return true;
      const auto contact = Go(motion);
      if (!contact) return false;
      if (IsGround(*contact)) return true;
      depth *= 1 - contact->fraction;
      planes.push_back(contact->normal);
    }
    return false;
  }

  MoveResult result;

 private:
  Capsule Here() const { return start_ + result.moved; }

  /// Goes until something is met.
  std::optional<Contact> Go(Vec3 motion) {
    if (Negligible(motion)) return std::nullopt;
    const auto contact = sweep_(Here(), motion);
    result.moved += contact ? motion * contact->fraction : motion;
    if (contact) result.contacts.push_back(*contact);
    return contact;
  }

  /// The walkable top just beyond a contact, if there is one within `reach` above the feet.
  std::optional<Contact> LedgeBehind(const Contact& contact, float reach) const {
    Vec3 from = contact.point - Normalized(Level(contact.normal)) * kLedgeReach;
    from.y = Here().Feet() + reach + 2 * kSkin;
    const auto top = sweep_({from, from, 0}, -kUp * (reach + 3 * kSkin));
    if (!top || top->fraction == 0 || top->normal.y < minGroundNormal_) return std::nullopt;
    return top;
  }

  bool IsGround(const Contact& contact) const {
    if (contact.normal.y >= minGroundNormal_) return true;
    return contact.normal.y > kMinEdgeNormal && LedgeBehind(contact, start_.radius);
  }

  /// Rises to the top of the step that was just met, if it is one. Returns the rise.
  float StepUp(const Contact& contact, float reach) {
    const auto top = LedgeBehind(contact, reach);
    if (!top) return 0;
    const float lift = top->point.y + kSkin - Here().Feet();
    if (lift <= kSkin || sweep_(Here(), kUp * lift)) return 0;
    result.moved.y += lift;
    result.contacts.back() = *top;  // A step that is taken is ground, not a wall.
    return lift;
  }

  Capsule start_;
  const Sweep& sweep_;
  float stepHeight_;
  float minGroundNormal_;
};

}  // namespace

Vec3 ClipToPlanes(Vec3 vector, const std::vector<Vec3>& normals) {
  const float tolerance = glm::length(vector) * 1e-4f;
  const auto clearsAll = [&](Vec3 candidate) {
    return std::ranges::all_of(normals,
                               [&](Vec3 normal) { return glm::dot(candidate, normal) >= -tolerance; });
  };
  if (clearsAll(vector)) return vector;
  for (const Vec3 normal : normals) {
    const float into = glm::dot(vector, normal);
    if (into < 0 && clearsAll(vector - normal * into)) return vector - normal * into;
  }
  for (std::size_t i = 0; i < normals.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const Vec3 crease = Normalized(glm::cross(normals[i], normals[j]));
      const Vec3 along = crease * glm::dot(vector, crease);
      if (!Negligible(along) && clearsAll(along)) return along;
    }
  }
  return Vec3(0);
}

MoveResult Slide(const Capsule& capsule, Vec3 motion, const Sweep& sweep) {
  Mover mover(capsule, sweep);
  mover.Slide(motion);
  return std::move(mover.result);
}

MoveResult Walk(const Capsule& capsule, Vec3 motion, const Footing& footing, const Sweep& sweep) {
  Mover mover(capsule, sweep, footing);
  mover.Slide(kUp * std::max(motion.y, 0.0f));
  const float lifted = mover.Cross(Level(motion));
  const bool landed = mover.Descend(lifted + std::max(-motion.y, 0.0f));
  mover.result.grounded = landed && motion.y <= 0;
  return std::move(mover.result);
}

}  // namespace zv
