/*
 * Applies settings to other components once, when their object starts; only the video loader waits
 * for a call.
 */
#include "foundation/ui/scene_starters.hpp"

#include "engine/core/describe.hpp"
#include "foundation/resources/resource_cache.hpp"

namespace zv {

void AnimationsPropertiesController::OnStart() {
  for (const auto& block : animationProperties) {
    block.controller->SetNormalizedTime(block.animName, block.startTime);
    block.controller->SetSpeed(block.animName, block.speed);
  }
  for (const auto& block : animatorProperties) {
    block.controller->Play(block.stateName, block.startTime);
    // The speed belongs to the whole animator, so among several blocks for one animator the last
    // decides.
    block.controller->speed = block.speed;
  }
}

void ResourceVideoLoader::Load(const std::string& path) {
  rp_Main::LoadAsync(path, Bind(this, [this](const Resource& resource) {
                       // Runs when loading is done. A resource that is not a VideoClip leaves the
                       // player's present clip in place.
                       if (const auto clip = resource.As<VideoClip>()) player->clip = clip;
                     }));
}

void ParticleScaleManager::OnStart() {
  // Scales the multiplier already set: 0.5 under a world scale of 2 becomes 1. Later scale changes
  // are not followed, and a system listed twice is scaled twice.
  for (const auto& system : particles) system->startSizeMultiplier *= object->WorldScale();
}

ZV_DESCRIBE(AnimationsPropertiesController::AnimationPropertyBlock) {
  ZV_FIELDS(controller, animName, startTime, speed);
}

ZV_DESCRIBE(AnimationsPropertiesController::AnimatorPropertyBlock) {
  ZV_FIELDS(controller, stateName, startTime, speed);
}

ZV_DESCRIBE(AnimationsPropertiesController, Component) {
  ZV_FIELDS(animationProperties, animatorProperties);
}

ZV_DESCRIBE(ResourceVideoLoader, Component) {
  ZV_FIELDS(player);
  ZV_OPERATIONS(Load);
}

ZV_DESCRIBE(CameraScaler, Component) {}

ZV_DESCRIBE(ParticleScaleManager, Component) {
  ZV_FIELDS(particles);
}

}  // namespace zv
