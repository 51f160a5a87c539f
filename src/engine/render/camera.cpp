/*
 * Keeps the enabled cameras in a list and works out what each one sees: its target, layers,
 * matrices and the way between screen and world. Nothing but the target is cached, so changed
 * fields count from the next call. PixelSize underlies the target, the aspect and both
 * conversions, which keeps them in agreement.
 */
#include "engine/render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/describe.hpp"

namespace zv {
namespace {

constexpr float kLargestTexture = 4096;

struct LiveCameras {
  std::vector<Ref<Camera>> cameras;
};

std::uint32_t MaskOf(const std::vector<int>& layers) {
  std::uint32_t mask = 0;
  // Layers wrap at 32, as a longer shift would be undefined: 33 sets bit 1.
  for (const int layer : layers) mask |= 1U << (layer & 31);
  return mask;
}

}  // namespace

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> cameras;
  for (Camera* camera : state<LiveCameras>().cameras) {
    if (camera) cameras.push_back(camera);
  }
  // Cameras of equal depth stay in the order they were enabled.
  std::ranges::stable_sort(cameras, {}, &Camera::depth);
  return cameras;
}

Camera* Camera::Main() {
  Camera* tagged = nullptr;
  Camera* visible = nullptr;
  // All sorts by depth, so the last match, the one with the greatest depth, wins. The result is
  // null when no camera qualifies.
  for (Camera* camera : All()) {
    const bool hasBackground = camera->clear == Clear::sky || camera->clear == Clear::color;
    if (camera->object->tag == kMainTag) tagged = camera;
    if (camera->DrawsToScreen() && hasBackground) visible = camera;
  }
  return tagged ? tagged : visible;
}

void Camera::OnEnable() {
  state<LiveCameras>().cameras.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase(state<LiveCameras>().cameras, this);
}

const std::shared_ptr<Texture>& Camera::Target() {
  if (DrawsToScreen()) {
    target_.reset();
  } else if (!target_ || target_->Size() != PixelSize()) {
    target_ = std::make_shared<Texture>(PixelSize());
  }
  return target_;
}

glm::ivec2 Camera::PixelSize() const {
  // A screen side of 0 would break the division for the aspect.
  return DrawsToScreen() ? glm::max(app().screenSize, 1) : glm::ivec2(glm::min(textureSize, kLargestTexture));
}

std::uint32_t Camera::LayerMask() const {
  // No layers listed means all of them, and a skipped layer is out even if it is listed too.
  return (layers.empty() ? ~0U : MaskOf(layers)) & ~MaskOf(skipLayers);
}

Mat4 Camera::View() const {
  // The inverse of the object's pose, leaving out its scale: the conjugate undoes a unit rotation.
  return glm::translate(glm::mat4_cast(glm::conjugate(object->Rotation())), -object->Position());
}

Mat4 Camera::Projection() const {
  const Vec2 size = PixelSize();
  const float aspect = size.x / size.y;
  if (orthographic) {
    // The size is half the height: 5 at an aspect of 2 shows 20 by 10 units.
    const Vec2 half = Vec2(aspect, 1) * orthographicSize;
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearClip,
                               farClip);
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
  const Vec4 seen = View() * Vec4(point, 1);
  const Vec4 clip = Projection() * seen;
  const Vec2 centred = clip.w == 0 ? Vec2(0) : Vec2(clip) / clip.w;
  // The z is the distance along the view direction, not a clip depth, and ScreenToWorld expects
  // the same.
  return {(centred + 1.0f) * 0.5f * Vec2(PixelSize()), seen.z};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
  const Mat4 projection = Projection();
  const Vec2 centred = Vec2(point) / Vec2(PixelSize()) * 2.0f - 1.0f;
  // Undoes the projection's scale. In perspective the offset also grows with the distance; in an
  // orthographic view it does not.
  const Vec2 across = centred / Vec2(projection[0][0], projection[1][1]) * (orthographic ? 1 : point.z);
  return object->Position() + object->Rotation() * Vec3(across, point.z);
}

ZV_ENUM(Camera::Clear, sky, color, depth, nothing);

ZV_DESCRIBE(Camera, Component) {
  ZV_FIELDS(clear, background, fieldOfView, orthographic, orthographicSize, nearClip, farClip, depth, layers,
            skipLayers, textureSize, sky);
}

}  // namespace zv
