#pragma once

#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/video_player.hpp"

// Components that set other components up.
namespace zv {

/// Starts animations part of the way in and at a speed of their own, so that copies don't move in step.
class AnimationsPropertiesController : public Component {
 public:
  /// For a clip of a clip player.
  struct AnimationPropertyBlock {
    Ref<ClipPlayer> controller;
    std::string animName;
    float startTime = 0;  ///< From 0 to 1.
    float speed = 1;
  };
  /// For a state of an animator.
  struct AnimatorPropertyBlock {
    Ref<Animator> controller;
    std::string stateName;
    float startTime = 0;
    float speed = 1;
  };

  std::vector<AnimationPropertyBlock> animationProperties;
  std::vector<AnimatorPropertyBlock> animatorProperties;

 private:
  void OnStart() override;
};

/// Gives a video player a clip that is loaded in the background.
class ResourceVideoLoader : public Component {
 public:
  Ref<VideoPlayer> player;

  void Load(const std::string& path);
};

/// Cancels the scale of its root object.
class CameraScaler : public Component {
  void OnStart() override { object->SetLocalScale(1.0f / object->Root()->LocalScale()); }
};

/// Makes particles as much larger as its own object is.
class ParticleScaleManager : public Component {
 public:
  std::vector<Ref<ParticleSystem>> particles;

 private:
  void OnStart() override;
};

}  // namespace zv
