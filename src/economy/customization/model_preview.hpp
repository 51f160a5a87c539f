#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class Camera;
class Image;

/// Shows a small 3D stage in an image. The stage is kept far from the scene and from every other stage.
class ModelPreview : public Component {
 public:
  Ref<Object> stage;
  Ref<Camera> camera;
  Ref<Image> image;

 protected:
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  Vec3 place_{0};
};

}  // namespace zv
