#pragma once

#include <functional>

#include "engine/render/bitmap.hpp"

namespace zv {

class Camera;

/// Where a 2D pass draws. The framebuffer and the viewport are set; depth test, culling, scissor and
/// blending are off, and the pass may leave them as it likes.
struct OverlayTarget {
  glm::ivec2 size;  ///< In pixels.
  /// The screen camera that has just drawn; null for the last call of a frame, which is over everything.
  const Camera* camera = nullptr;
};

/// Draws the App's cameras and the 2D passes over them. Nothing is drawn unless one of these is called.
class Screen {
 public:
  /// Adds a 2D pass. It is called after each camera that draws to the screen, and once more at the end.
  static void AddOverlay(std::function<void(const OverlayTarget&)> pass);
  /// Draws a frame of `app().screenSize` into the window; offscreen, and to its end, without one.
  static void Draw();
  /// Draws a frame offscreen and returns it.
  static Bitmap Capture();
};

}  // namespace zv
