#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/render/gpu.hpp"
#include "engine/window/display.hpp"

struct SDL_Window;
union SDL_Event;

namespace zv {

/// The process's link to the system's events. While it lives, an interrupt or a termination signal is a
/// request to quit, which a game without a window can poll for here.
class SystemEvents {
 public:
  SystemEvents();
  SystemEvents(const SystemEvents&) = delete;
  ~SystemEvents();

  /// Passes such a request on to the current App.
  void PollQuit();
};

/// The game's window and its OpenGL context.
class Window final : public GlContext {
 public:
  /// Throws, with one line for the player, when there is no display or no OpenGL ES 3.0.
  Window(const std::string& title, glm::ivec2 size);
  ~Window() override;

  void MakeCurrent() override;
  /// Before each frame: hands the current App its input, size, focus, pause and quit notices.
  void PollEvents();
  /// Draws the current App and shows the picture.
  void Present();
  bool HasFocus() const { return focused_; }

 private:
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(int kind);
  void FollowDisplayMode();
  void FollowFrameRate();

  SystemEvents events_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  FullScreenMode mode_ = FullScreenMode::Windowed;
  int frameRate_ = -1;
  bool focused_ = true;
  bool minimized_ = false;
};

}  // namespace zv
