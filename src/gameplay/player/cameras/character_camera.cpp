/*
 * Keeps the camera's pitch and field of view in step with the settings. UpdateAngle doesn't turn
 * the camera but queues a write of the setting; the change comes back through SettingChanged,
 * which stores baseAngle and applies it. The part of a degree that the setting can't hold is kept
 * apart in fineAngle_ and joined in ApplyPitch.
 */
#include "gameplay/player/cameras/character_camera.hpp"

#include "engine/core/describe.hpp"
#include "engine/render/camera.hpp"
#include "foundation/threads/worker_pool.hpp"
#include "gameplay/player/movement/slow_motion.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {
namespace {

constexpr const char* kTiltSetting = "CameraTilt";
constexpr float kMaxPitch = 90;
constexpr float kLongView = 1000;
constexpr float kShortView = 50;

}  // namespace

ZV_DESCRIBE(CharacterCamera, Component) {
  ZV_FIELDS(defaultAngle, baseAngle, cam, DefaultFov);
  ZV_OPERATIONS(Reset);
}

void CharacterCamera::OnStart() {
  RegisterListener();
  ApplyPitch();
  const MapRecord map = MapsManager::LastMapToLoad();
  cam->farClip = map && map->optimized ? kLongView : kShortView;
  // Only the local player brings a camera that draws.
  if (object->Root() == GameManager::PlayerLocal()) GameManager::Instance()->PreloadCamera->SetActive(false);
}

void CharacterCamera::OnFrame() {
  cam->fieldOfView = DefaultFov * SlowMotionManager::TryGetParameter(kCameraFOVCoef, 1);
}

void CharacterCamera::UpdateAngle(float value) {
  // Looking up lowers the pitch: from 15, a value of 4.6 gives 10.4, which is rounded to 10.
  const auto pitch = static_cast<float>(Round(std::clamp(baseAngle - value, -kMaxPitch, kMaxPitch)));
  // Joystick B comes here in every frame, and each write of a setting goes to the disk.
  if (pitch == baseAngle) return;
  ThreadsBehavior::SyncTask([pitch] { Settings::SetSetting(kTiltSetting, pitch); });
}

void CharacterCamera::SetFineAngle(float degrees) {
  fineAngle_ = degrees;
  ApplyPitch();
}

void CharacterCamera::Reset() {
  baseAngle = defaultAngle;
  ApplyPitch();
}

void CharacterCamera::SettingChanged(const std::string& id, float value, bool /*force*/) {
  if (id == "FOV") DefaultFov = value;
  if (id != kTiltSetting) return;
  baseAngle = value;
  ApplyPitch();
}

void CharacterCamera::ApplyPitch() {
  // At 90 or -90 the fine part is left out, so it can't tip the camera past straight down or up.
  cam->object->SetLocalEuler({std::abs(baseAngle) < kMaxPitch ? baseAngle - fineAngle_ : baseAngle, 0, 0});
}

}  // namespace zv
