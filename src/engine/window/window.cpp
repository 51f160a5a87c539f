/*
 * Opens the game's window with an OpenGL ES 3.0 context and keeps it in step with the App.
 * PollEvents first applies what the game asked for (display mode, frame rate, input modes), then
 * handles the system's events and stores the new drawable size; Present draws and swaps. Members
 * such as mode_ and focused_ remember what was last applied or reported, so that SDL and the
 * scenes are told only of changes.
 */
#include "engine/window/window.hpp"

#include <SDL.h>

#include "engine/render/screen.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/window/input_events.hpp"

namespace zv {
namespace {

constexpr glm::ivec2 kSmallestWindow{320, 240};
constexpr int kDepthBits = 24;

// A variable that is set but empty counts as unset.
bool IsSet(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value;
}

/// Left to itself, SDL would fall back to a driver that shows nothing, and the game would run unseen.
void StartVideo() {
  std::string drivers;
  // With both variables set the list is "x11,wayland", and SDL tries them in that order. A driver
  // already chosen through the environment is left alone.
  if (IsSet("DISPLAY")) drivers = "x11";
  if (IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  const bool chosen = IsSet(SDL_HINT_VIDEODRIVER);
  if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if ((!chosen && drivers.empty()) || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error("there is no display to open a window on (--headless runs without one)");
  }
}

bool TogglesFullScreen(const SDL_Event& event) {
  // Without the repeat test, holding the key down would flip the mode over and over.
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  const SDL_Keysym key = event.key.keysym;
  return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

SystemEvents::SystemEvents() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
}

// Shuts down all of SDL, not just the events. Window holds this object as a member, so it goes
// only after ~Window has destroyed the context and the window.
SystemEvents::~SystemEvents() {
  SDL_Quit();
}

void SystemEvents::PollQuit() {
  if (SDL_QuitRequested()) app().RequestQuit();
}

Window::Window(const std::string& title, glm::ivec2 size) {
  StartVideo();
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
  // ~Window doesn't run when its constructor throws, but events_ is already built, and its
  // destructor shuts SDL down.
  if (!context_) throw std::runtime_error(std::string("no OpenGL ES 3.0 window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kSmallestWindow.x, kSmallestWindow.y);
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
}

void Window::PollEvents() {
  FollowDisplayMode();
  FollowFrameRate();
  FollowInputModes();
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
  // Read after the events, so that a resize among them counts for this frame. This is the size in
  // pixels, which may exceed the window's own units.
  SDL_GL_GetDrawableSize(window_, &app().screenSize.x, &app().screenSize.y);
}

void Window::Handle(const SDL_Event& event) {
  // The key press that toggles is not passed on to the game. The window itself changes in the next
  // PollEvents.
  if (TogglesFullScreen(event)) return Display::SetFullScreen(!Display::FullScreen());
  if (event.type == SDL_QUIT) app().RequestQuit();
  if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window.event);
  QueueInputEvent(window_, event);
}

void Window::HandleWindowEvent(int kind) {
  if (kind == SDL_WINDOWEVENT_FOCUS_GAINED || kind == SDL_WINDOWEVENT_FOCUS_LOST) {
    const bool focused = kind == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (std::exchange(focused_, focused) != focused) Scenes::NotifyFocus(focused);
  }
  // Read from the window's flags at every window event, so no single kind of event has to be
  // relied on; the exchange below drops repeats.
  const bool minimized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
  if (std::exchange(minimized_, minimized) != minimized) Scenes::NotifyPause(minimized);
}

void Window::FollowDisplayMode() {
  const FullScreenMode before = std::exchange(mode_, Display::Mode());
  if (before == mode_) return;
  // Undoes the maximizing before another mode is applied.
  if (before == FullScreenMode::MaximizedWindow) SDL_RestoreWindow(window_);
  Uint32 flags = 0;
  if (mode_ == FullScreenMode::ExclusiveFullScreen) flags = SDL_WINDOW_FULLSCREEN;
  if (mode_ == FullScreenMode::FullScreenWindow) flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, flags) != 0) {
    Log::Warning(std::string("The window can't change its mode: ") + SDL_GetError());
  }
  if (mode_ == FullScreenMode::MaximizedWindow) SDL_MaximizeWindow(window_);
}

/// Waiting for the monitor stops tearing, but makes motion uneven unless its rate is a multiple of ours. A
/// hurried frame waits for nothing.
void Window::FollowFrameRate() {
  const int rate = app().NextFrameHurried() ? 0 : app().targetFrameRate;
  if (std::exchange(frameRate_, rate) == rate) return;
  SDL_DisplayMode monitor{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &monitor);
  // One above, because 59.94 Hz is reported as 59.
  const bool inStep =
      frameRate_ > 0 && monitor.refresh_rate > 0 && (monitor.refresh_rate + 1) % frameRate_ <= 1;
  // For a target of 60, a monitor reported as 59, 60 or 120 is in step (60, 61 and 121 leave 0, 1
  // and 1), while 144 is not (145 leaves 25). A target of 0 never waits.
  SDL_GL_SetSwapInterval(inStep ? 1 : 0);
}

void Window::Present() {
  if (minimized_) return;
  Screen::Draw();
  SDL_GL_SwapWindow(window_);
}

}  // namespace zv
