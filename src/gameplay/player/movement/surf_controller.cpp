/*
 * Surfing hands the local player from the movement controller to a rigid body steered along a
 * ramp, and back again. SurfSwitch turns contacts into calls to sc_Controller, which takes over on
 * a ramp and gives the player back on other ground, after the grace time or on a reset. While
 * surfing, OnFrame turns the player and rebuilds the body's velocity from its current rise.
 * Acceleration carries the speed across both swaps.
 */
#include "gameplay/player/movement/surf_controller.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "foundation/log/debugger.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"

namespace zv {
namespace {

// Exclusive bounds on normal.y, which for a unit normal is the cosine of the slope: 0.4 is about
// 66 degrees and 0.8 about 37. Flat ground, at 1, is no ramp.
constexpr float kSteepestRamp = 0.4f;
constexpr float kFlattestRamp = 0.8f;
constexpr int kFramesToGlide = 30;

}  // namespace

ZV_DESCRIBE(sc_Controller, Component) {
  ZV_FIELDS(SurfLayers, ComponentsForDisable, speed, rotateSpeed, Accelerator, Deaccelerator, Acceleration,
            GravityModify, upVect, OutSurfFrames);
  ZV_OPERATIONS(CollisionBehavior);
  type.Property("EnableController", &sc_Controller::EnableController, &sc_Controller::SetEnableController);
}
ZV_DESCRIBE(SurfSwitch, Component) {
  ZV_FIELDS(graceTime);
}

void sc_Controller::SetEnableController(bool surfing) {
  if (std::exchange(enableController_, surfing) == surfing) return;
  Debugger::Log(surfing ? "<sc_Controller> (EnableController) EnableController"
                        : "<sc_Controller> (EnableController) DisableController");
  EnableMainController(!surfing);
}

bool sc_Controller::IsRamp(const Object* touched, Vec3 normal) const {
  return std::ranges::count(SurfLayers, touched->layer) > 0 && normal.y > kSteepestRamp &&
         normal.y < kFlattestRamp;
}

void sc_Controller::CollisionBehavior(const Object* touched, Vec3 normal) {
  if (!touched || std::ranges::count(SurfLayers, touched->layer) == 0) return;
  if (!enableController_) Debugger::Log("CollisionBehavior");
  if (!IsRamp(touched, normal)) return;
  SetEnableController(true);
  // Taken again on a repeated contact, when the call above changes nothing, so that a curving ramp
  // is followed.
  upVect = normal;
}

void sc_Controller::EnableMainController(bool enabled) {
  VRelController* main = VRelController::LocalOn(object);
  if (!main || main->Enabled() == enabled) return;
  main->IsSurfing(!enabled);
  for (const Ref<Component>& component : ComponentsForDisable) {
    if (component) component->SetEnabled(enabled);
  }
  RigidBody* rigid = Rigid();
  rigid->useGravity = !enabled;
  rigid->isKinematic = enabled;
  if (enabled) {
    // The gain was earned on the ramp, so the rule against sudden rises must not take it away.
    main->speed = main->lastChSpeed = Acceleration;
    // Has to be read before the body's velocity is cleared below, or the player would leave the
    // ramp without its rise or fall.
    main->velocity.y = rigid->velocity.y;
  } else {
    Acceleration = main->speed;
  }
  rigid->velocity = {};
  main->player->SetEnabled(enabled);
  main->SetEnabled(enabled);
  Debugger::Log(enabled ? "<sc_Controller> [EnableMainController] VRelController enabled."
                        : "<sc_Controller> [EnableMainController] VRelController disabled.");
}

void sc_Controller::OnFrame() {
  VRelController* main = VRelController::LocalOn(object);
  if (!enableController_ || !main) return;
  main->RideAlong();
  Rigid()->isKinematic = main->IsPaused();
  if (main->IsPaused()) return;
  Turn();
  lateVelocity = OutSurfFrames > kFramesToGlide ? GlideVelocity() : RampVelocity(Rigid()->velocity.y);
  Rigid()->velocity = lateVelocity;
  main->speed = Acceleration;
}

void sc_Controller::Turn() {
  const VRelController& main = *VRelController::LocalController();
  float yaw = 0;
  if (main.Holds(kTurnLeft)) yaw -= rotateSpeed;
  if (main.Holds(kTurnRight)) yaw += rotateSpeed;
  if (main.useJoystickA || main.useJoystickB)
    yaw += Input::Axis(kTurnAxis) * DeltaTime() * (main.sensitivity * kTurnFrames);
  object->Rotate(kUp * yaw);
}

// With the defaults, a fall of 2 gives a pull of -3, so Acceleration grows from 3 to 6 and the
// speed along the ramp is 9. A rise of 2 gives a pull of 1 and a speed of 5, and leaves
// Acceleration alone. The gain is added per frame, not per second.
Vec3 sc_Controller::RampVelocity(float rise) {
  const float pull = rise + GravityModify.y;
  if (rise <= 0) Acceleration -= Accelerator * pull;
  const float along =
      rise > 0 ? std::max(speed, speed + Acceleration - Deaccelerator * pull) : speed + Acceleration;
  // The cross product is perpendicular to the ramp's normal, so this part of the velocity runs
  // along the slope.
  return glm::cross(upVect, -object->Right() * along) + GravityModify;
}

Vec3 sc_Controller::GlideVelocity() const {
  const Vec3 wanted = (object->Forward() + GravityModify * Acceleration) * (Acceleration + speed);
  return MoveTowards(lateVelocity, wanted, DeltaTime() * Deaccelerator);
}

// On an object without the local controller surf_ stays null, which turns the other two methods
// off.
void SurfSwitch::OnStart() {
  VRelController* main = VRelController::LocalOn(object);
  if (!main) return;
  surf_ = object->Get<sc_Controller>();
  main->resetting.Connect(this, [this] { surf_->SetEnableController(false); });
}

void SurfSwitch::OnContact(const Contact& contact) {
  if (!surf_) return;
  const Object* touched = contact.collider->object;
  if (surf_->IsRamp(touched, contact.normal)) {
    sinceRamp_ = 0;
    surf_->CollisionBehavior(touched, contact.normal);
  } else {
    surf_->SetEnableController(false);
  }
}

void SurfSwitch::OnFrame() {
  if (!surf_ || !surf_->EnableController() || VRelController::LocalController()->IsPaused()) return;
  sinceRamp_ += DeltaTime();
  // This frame's time has just been added, so the limit allows for it: one long frame of 0.3
  // seconds after a contact stays under 0.4 and doesn't end the surf.
  if (sinceRamp_ > graceTime + DeltaTime()) surf_->SetEnableController(false);
}

}  // namespace zv
