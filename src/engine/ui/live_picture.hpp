#pragma once

#include "engine/render/camera.hpp"
#include "engine/render/video_player.hpp"

namespace zv {

/// Shows a camera's texture, or else a video, in the Image or Icon of its object.
class LivePicture final : public Component {
 public:
  Ref<Camera> camera;
  Ref<VideoPlayer> video;

 protected:
  void OnLateFrame() override;
};

}  // namespace zv
