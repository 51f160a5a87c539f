#include "economy/customization/model_preview.hpp"

#include "engine/core/describe.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"

namespace zv {
namespace {

constexpr Vec3 kFirstPlace{0, -1200, 0};
constexpr float kPlaceSpacing = 25;
constexpr int kPlaces = 32;

/// Hands out the places in turn.
struct StagePlaces {
  int next = 0;
};

}  // namespace

void ModelPreview::OnCreate() {
  int& next = state<StagePlaces>().next;
  place_ = kFirstPlace + kRight * (kPlaceSpacing * static_cast<float>(next));
  next = (next + 1) % kPlaces;
  image->texture = camera->Target();
}

void ModelPreview::OnLateFrame() {
  // The widgets above may be moving or growing; the stage must not.
  const Vec3 inherited = stage->Parent()->WorldScale();
  if (inherited.x * inherited.y * inherited.z == 0) return;
  stage->SetLocalScale(1.0f / inherited);
  stage->SetPosition(place_);
}

ZV_DESCRIBE(ModelPreview, Component) {
  ZV_FIELDS(stage, camera, image);
}

}  // namespace zv
