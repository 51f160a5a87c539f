#pragma once

#include "engine/render/particle_system.hpp"

// Small components of the world, each with one job.
namespace zv {

/// Spins its object about one of its own axes.
class RotatingScript final : public Component {
 public:
  float xRotation = 0;
  float yRotation = 0;
  float zRotation = 0;
  float SpeedRotation = 5;   ///< Degrees a frame, however long the frame is.
  Vec3 _currentRotation{0};  ///< The Euler angles that it began with.

 protected:
  void OnStart() override { _currentRotation = object->Euler(); }
  void OnFrame() override;
};

/// Has everything under its object drawn as a static batch.
class StaticBatcher final : public Component {
 protected:
  void OnStart() override;
};

/// Pulls the particles of its object towards a target.
class ParticleSeekOptimized final : public Component {
 public:
  Ref<Object> target;
  float force = 10;

 protected:
  void OnStart() override { system_ = object->Get<ParticleSystem>(); }
  void OnLateFrame() override;

 private:
  Ref<ParticleSystem> system_;
};

/// Fires the events meant for this platform, once or in every frame. The game counts as `android`.
class PatformDependedRenderer final : public Component {
 public:
  /// What each platform does, and when.
  struct RenderingInfo {
    enum class Mode { start, update };

    Event<> ios;
    Event<> android;
    Mode renderMode = Mode::start;
  };

  std::vector<RenderingInfo> events;

 protected:
  void OnStart() override { Fire(RenderingInfo::Mode::start); }
  void OnFrame() override { Fire(RenderingInfo::Mode::update); }

 private:
  void Fire(RenderingInfo::Mode mode) const;
};

}  // namespace zv
