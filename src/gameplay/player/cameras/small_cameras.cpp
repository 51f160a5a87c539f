/*
 * One component copies the main camera's direction late in the frame; the other compares this
 * frame's fingers with the last frame's and moves, turns and zooms its camera by the difference.
 */
#include "gameplay/player/cameras/small_cameras.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"

namespace zv {

ZV_DESCRIBE(LookAt, Component) {}
ZV_DESCRIBE(TouchCamera, Component) {}

void LookAt::OnLateFrame() {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  SavedTrasform = camera->object;
  object->SetRotation(LookRotation(SavedTrasform->Forward()));
}

void TouchCamera::OnFrame() {
  std::vector<Vec2> now;
  for (const Touch& touch : Input::Touches()) {
    if (now.size() < 2) now.push_back(touch.position);
  }
  auto* camera = object->Get<Camera>();
  // When the number of fingers changes, one frame is skipped, since old and new positions wouldn't
  // belong together.
  if (camera && now.size() == oldTouches_.size()) {
    if (now.size() == 1) Pan(*camera, oldTouches_[0] - now[0]);
    if (now.size() == 2) Pinch(*camera, now[0], now[1]);
  }
  oldTouches_ = std::move(now);
}

void TouchCamera::Pan(const Camera& camera, Vec2 pixels) {
  // orthographicSize is half the height of the view: at size 5 on 1000 pixels, a drag of 100
  // pixels moves 1 unit.
  const float unitsPerPixel = 2 * camera.orthographicSize / static_cast<float>(camera.PixelSize().y);
  object->SetPosition(object->Position() + object->Rotation() * Vec3(pixels * unitsPerPixel, 0));
}

// Turns and zooms about the point between the fingers, by going there first and coming back afterwards.
void TouchCamera::Pinch(Camera& camera, Vec2 first, Vec2 second) {
  const Vec2 was = oldTouches_[0] - oldTouches_[1];
  const Vec2 is = first - second;
  if (was == Vec2(0) || is == Vec2(0)) return;
  const Vec2 screen = camera.PixelSize();
  Pan(camera, (oldTouches_[0] + oldTouches_[1] - screen) / 2.0f);
  // Rounding can push the quotient just past 1, where asin would give NaN without the clamp.
  const float sine = (was.y * is.x - was.x * is.y) / (glm::length(was) * glm::length(is));
  object->Rotate(kForward * glm::degrees(std::asin(std::clamp(sine, -1.0f, 1.0f))));
  // Fingers going from 100 to 200 pixels apart halve the size, which doubles the picture. The Pan
  // below has to come after this, as it measures by the new size.
  camera.orthographicSize *= glm::length(was) / glm::length(is);
  Pan(camera, -(first + second - screen) / 2.0f);
}

}  // namespace zv
