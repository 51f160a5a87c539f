#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// The turntable of a shown item: turns `target` about y and its first child about z.
class ItemRotater : public Component {
 public:
  Ref<Object> target;
  bool autoRotate = false;
  Vec3 rotateSpeed{0};  ///< Degrees a second for each unit of input.
  Vec3 rotateSensivity{0};
  Vec3 rotateVector = kUp;

  void Rotate(Vec3 value) const;
  /// By a drag, which holds the automatic turning until EndRotate.
  void ForceRotate(Vec2 drag);
  void EndRotate() { force_ = false; }

 private:
  void OnFrame() override;

  bool force_ = false;
};

}  // namespace zv
