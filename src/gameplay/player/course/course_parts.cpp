/*
 * Implements the moving and triggering parts of a map. The triggers act on whatever collider
 * enters them: one boosts the local player, the other reports a checkpoint to GameManager. A
 * platform's pose is computed from its starting pose and its clock alone, so setting the clock is
 * enough to bring it into step with other players.
 */
#include "gameplay/player/course/course_parts.hpp"

#include <fmt/format.h>

#include <charconv>
#include <numbers>

#include "engine/core/describe.hpp"
#include "foundation/log/debugger.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "platform/realtime/realtime.hpp"

namespace zv {

ZV_DESCRIBE(tpHandler, Component) {
  ZV_FIELDS(dest_point);
}
ZV_DESCRIBE(liftTrigger, Component) {
  ZV_FIELDS(boost);
}
ZV_DESCRIBE(respawnTrigger, Component) {
  ZV_FIELDS(respawnID, _point);
}
ZV_DESCRIBE(MovingPlatform, Component) {
  ZV_FIELDS(travel, period, phase, spin);
  ZV_PROPERTIES(Clock);
  ZV_OPERATIONS(SyncClock);
}

void liftTrigger::OnTriggerEnter(Collider& other) {
  VRelController* controller = VRelController::LocalOn(other.object);
  if (!controller) return;
  // Cleared first, so the speed of a fall or climb does not carry into the boost.
  controller->velocity.y = 0;
  controller->Boost(boost);
}

void respawnTrigger::OnTriggerEnter(Collider& other) {
  // IDs count from 0 but are passed on one higher, so checkpoint 0 is handed over as 1.
  GameManager::setRespawn(respawnID + 1, other.object);
}

void MovingPlatform::OnCreate() {
  home_ = object->LocalPosition();
  homeRotation_ = object->LocalRotation();
}

void MovingPlatform::OnFrame() {
  time_ += DeltaTime();
  object->SetLocalPosition(LocalPositionAt(time_));
  // Wrapped in double precision to keep the angle small on a long-running clock: 90 degrees a
  // second for 10 s is 900, which becomes 180.
  object->SetLocalRotation(homeRotation_ * FromEuler(glm::mod(glm::dvec3(spin) * time_, 360.0)));
}

std::string MovingPlatform::Clock() const {
  return fmt::format("{:.3f}", Realtime::ServerTime() - time_);
}

void MovingPlatform::SyncClock(const std::string& start) {
  double value = 0;
  const char* end = start.data() + start.size();
  // The whole text must be a number: "12.5s" or an empty text is logged and leaves the clock
  // alone.
  if (const auto read = std::from_chars(start.data(), end, value);
      read.ec != std::errc() || read.ptr != end) {
    return Debugger::Error(fmt::format("<MovingPlatform> [SyncClock] \"{}\" is no time", start));
  }
  // Inverse of Clock: a start of 40 at server time 100 gives 60 s.
  time_ = Realtime::ServerTime() - value;
}

Vec3 MovingPlatform::PositionIn(float seconds) const {
  const Vec3 local = LocalPositionAt(time_ + seconds);
  return object->Parent() ? object->Parent()->PointToWorld(local) : local;
}

Vec3 MovingPlatform::LocalPositionAt(double time) const {
  if (!Travels()) return home_;
  // Travels has ruled out a period of 0. With period 4 and phase 0, the factor below is 0 at 0 s,
  // 0.5 at 1 s, 1 at 2 s and 0 again at 4 s, slowing at both ends.
  const double angle = 2 * std::numbers::pi * (time / period + phase);
  return home_ + travel * static_cast<float>((1 - std::cos(angle)) / 2);
}

}  // namespace zv
