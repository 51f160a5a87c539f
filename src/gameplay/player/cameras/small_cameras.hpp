#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class Camera;

/// Keeps its object facing the way the main camera does: a billboard.
class LookAt : public Component {
 public:
  Ref<Object> SavedTrasform;  ///< The main camera's object.

 protected:
  void OnLateFrame() override;
};

/// On an orthographic camera: one finger pans it, two also turn and zoom it.
class TouchCamera : public Component {
 protected:
  void OnFrame() override;

 private:
  void Pan(const Camera& camera, Vec2 pixels);
  void Pinch(Camera& camera, Vec2 first, Vec2 second);

  std::vector<Vec2> oldTouches_;
};

}  // namespace zv
