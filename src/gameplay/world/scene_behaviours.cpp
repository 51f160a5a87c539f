/*
 * Turns objects, batches them, pulls particles and fires events in the engine's start, frame and
 * late-frame steps, on fields that the macros at the end describe.
 */
#include "gameplay/world/scene_behaviours.hpp"

#include "engine/core/describe.hpp"
#include "engine/render/static_batch.hpp"

namespace zv {

void RotatingScript::OnFrame() {
  // Only the direction counts: (0, 0, 2) and (0, 0, 9) turn the object alike, by SpeedRotation
  // degrees.
  const Vec3 axis = Normalized(Vec3(xRotation, yRotation, zRotation));
  if (axis == Vec3(0)) return;
  // The new turn stands on the right, so it goes about the object's own axis; normalizing keeps
  // rounding errors from adding up over many frames.
  object->SetLocalRotation(
      glm::normalize(object->LocalRotation() * glm::angleAxis(glm::radians(SpeedRotation), axis)));
}

void StaticBatcher::OnStart() {
  StaticBatch::Combine(object);
}

void ParticleSeekOptimized::OnLateFrame() {
  if (!system_ || !target) return;
  // Particle velocities are changed in the simulation's space, so the world target is brought
  // there first.
  const Vec3 goal = glm::inverse(system_->SimulationToWorld()) * Vec4(target->Position(), 1);
  const float push = force * DeltaTime();
  for (Particle& particle : system_->Particles())
    particle.velocity += Normalized(goal - particle.position) * push;
}

void PatformDependedRenderer::Fire(RenderingInfo::Mode mode) const {
  for (const RenderingInfo& info : events) {
    if (info.renderMode == mode) info.android.Invoke();
  }
}

ZV_DESCRIBE(RotatingScript, Component) {
  ZV_FIELDS(xRotation, yRotation, zRotation, SpeedRotation);
}

ZV_DESCRIBE(StaticBatcher, Component) {}

ZV_DESCRIBE(ParticleSeekOptimized, Component) {
  ZV_FIELDS(target, force);
}

ZV_ENUM(PatformDependedRenderer::RenderingInfo::Mode, start, update);

ZV_DESCRIBE(PatformDependedRenderer::RenderingInfo) {
  ZV_FIELDS(ios, android, renderMode);
}

ZV_DESCRIBE(PatformDependedRenderer, Component) {
  ZV_FIELDS(events);
}

}  // namespace zv
