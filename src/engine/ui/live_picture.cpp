/*
 * Sets the image's texture anew every late frame: the camera's target, else the video's, else
 * null.
 */
#include "engine/ui/live_picture.hpp"

#include "engine/core/describe.hpp"
#include "engine/ui/image.hpp"

namespace zv {

void LivePicture::OnLateFrame() {
  auto* image = object->Get<Image>();
  if (!image) return;
  image->texture = camera ? camera->Target() : video ? video->Target() : nullptr;
}

ZV_DESCRIBE(LivePicture, Component) {
  ZV_FIELDS(camera, video);
}

}  // namespace zv
