#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class DrawQueue;

/// A component that cameras draw.
class Renderer : public Component {
 public:
  /// The live ones, in no particular order.
  static const std::vector<Renderer*>& All();

  /// Whether the camera sees its layer.
  virtual bool ShownTo(const DrawQueue& queue) const;
  /// Hands what it shows to such a camera.
  virtual void Submit(DrawQueue& queue) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::size_t place_ = 0;
};

}  // namespace zv
