/*
 * Follows the finger that pressed a stick and turns its distance from the centre into a direction.
 * Every change goes through the virtual Set, which moves the knob and, in an AxisStick, also
 * writes the input axis.
 */
#include "engine/ui/joystick.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"

namespace zv {

ZV_DESCRIBE(Stick, Component) {
  ZV_FIELDS(knob, travel, deadZone);
  ZV_OPERATIONS(Recenter);
}
ZV_DESCRIBE(Joystick, Stick) {}
ZV_DESCRIBE(AxisStick, Stick) {
  ZV_FIELDS(axis);
}

void Stick::Set(Vec2 direction) {
  direction_ = direction;
  if (knob) knob->pos = direction * travel;
}

void Stick::OnFrame() {
  if (!finger_) return;
  const auto touch = std::ranges::find(Input::Touches(), *finger_, &Touch::finger);
  if (touch == Input::Touches().end() || touch->Lifted()) {
    finger_.reset();
    return Recenter();
  }
  const Vec2 offset = GetRect().FromScreen(touch->position) - GetRect().LocalArea().Center();
  // An offset of 50 with a travel of 100 gives 0.5.
  Vec2 push{travel.x > 0 ? offset.x / travel.x : 0, travel.y > 0 ? offset.y / travel.y : 0};
  if (std::abs(push.x) < deadZone) push.x = 0;
  // A push of (1, 1) becomes about (0.71, 0.71).
  Set(glm::length(push) > 1 ? Normalized(push) : push);
}

void Stick::OnDisable() {
  Widget::OnDisable();
  finger_.reset();
  Recenter();
}

void AxisStick::Set(Vec2 direction) {
  Stick::Set(direction);
  Input::SetAxis(axis, direction.x);
}

}  // namespace zv
