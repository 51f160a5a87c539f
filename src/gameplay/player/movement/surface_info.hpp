#pragma once

#include "engine/physics/sweep.hpp"
#include "engine/scene/object.hpp"

namespace zv {

/// Tells how far the surface under the player has moved and turned since it was last asked.
class SurfaceInfo {
 public:
  SurfaceInfo(const Contact& contact, const Object& player);

  /// A shared object that rides on the current surface, at the player's place.
  static Object* Pivot();

  Object* Surface() const { return surface_; }
  /// The first read of each, after touching down, is zero.
  Vec3 UpdateMove();
  Vec3 UpdateAngle();
  void UpdatePivot(const Object& player);
  /// The player has left the surface; what it does meanwhile must not count on landing.
  void ResetData();

  Vec3 delta{0};
  Vec3 angleDelta{0};

 private:
  Ref<Object> surface_;
  Vec3 lastPosition_{0};
  Vec3 lastAngle_{0};
  bool isDirty_ = true;
  bool isDirtyAngle_ = false;
};

}  // namespace zv
