#pragma once

#include "engine/ui/pointer.hpp"

namespace zv {

/// Base of the on-screen sticks: a knob that follows the finger that came down on the rectangle.
class Stick : public Widget, public PointerHandler {
 public:
  Ref<Rect> knob;
  Vec2 travel{100};    ///< How far the knob goes along each axis, in canvas units; 0 locks an axis.
  float deadZone = 0;  ///< Sideways pushes below this count as none.

  /// No longer than 1 under a finger.
  Vec2 Direction() const { return direction_; }
  /// A finger that stays down takes the stick again.
  void Recenter() { Set({}); }

  bool TakesHits() const override { return true; }
  void OnPointerDown(const Pointer& pointer) override { finger_ = pointer.finger; }
  /// Before whatever it steers.
  int Order() const override { return -100; }

 protected:
  virtual void Set(Vec2 direction);
  void OnFrame() override;
  void OnDisable() override;

 private:
  std::optional<int> finger_;
  Vec2 direction_{0};
};

/// A stick that code reads, and that keys can push.
class Joystick final : public Stick {
 public:
  void SetVertical(float value) { Set({Direction().x, value}); }
};

/// A stick that drives a named input axis by its sideways push.
class AxisStick final : public Stick {
 public:
  std::string axis = "Horizontal";

 protected:
  void Set(Vec2 direction) override;
};

}  // namespace zv
