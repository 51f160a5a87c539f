/*
 * Translates between SDL and the engine's input. Events go one way: QueueInputEvent turns each
 * into a call on InputQueue, with positions converted to pixels of the App's screen, y pointing
 * up. FollowInputModes goes the other way and applies the game's wishes for mouse capture and text
 * entry to SDL. ProvideDesktopHost registers the clipboard and browser service and sets the hints
 * that the event handling relies on.
 */
#include "engine/window/input_events.hpp"

#include <SDL.h>

#include "engine/core/app.hpp"
#include "engine/input/desktop.hpp"
#include "engine/input/input.hpp"

namespace zv {
namespace {

class SystemDesktop final : public DesktopHost {
 public:
  std::string Clipboard() override {
    // SDL hands over a buffer that the caller must release with SDL_free, which the pointer does
    // after the text has been copied into the string.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
  }
  void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
  bool OpenUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
};

// Scancodes name a key's place on the keyboard, not its letter, so bindings stay put on other
// layouts. Letters are mapped by their distance from A, which needs Key's letters to be in
// unbroken order: SDL_SCANCODE_C lies 2 after A and gives Key::a + 2. The rest come from the
// table, where several system keys may share one Key.
Key ToKey(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::a) + code - SDL_SCANCODE_A);
  }
  constexpr std::pair<SDL_Scancode, Key> kKeys[] = {{SDL_SCANCODE_SPACE, Key::space},
                                                    {SDL_SCANCODE_ESCAPE, Key::escape},
                                                    {SDL_SCANCODE_AC_BACK, Key::escape},
                                                    {SDL_SCANCODE_RETURN, Key::enter},
                                                    {SDL_SCANCODE_KP_ENTER, Key::enter},
                                                    {SDL_SCANCODE_TAB, Key::tab},
                                                    {SDL_SCANCODE_BACKSPACE, Key::backspace},
                                                    {SDL_SCANCODE_DELETE, Key::del},
                                                    {SDL_SCANCODE_LEFT, Key::left},
                                                    {SDL_SCANCODE_RIGHT, Key::right},
                                                    {SDL_SCANCODE_UP, Key::up},
                                                    {SDL_SCANCODE_DOWN, Key::down},
                                                    {SDL_SCANCODE_HOME, Key::home},
                                                    {SDL_SCANCODE_END, Key::end},
                                                    {SDL_SCANCODE_LSHIFT, Key::shift},
                                                    {SDL_SCANCODE_RSHIFT, Key::shift},
                                                    {SDL_SCANCODE_LCTRL, Key::control},
                                                    {SDL_SCANCODE_RCTRL, Key::control}};
  for (const auto& [known, key] : kKeys) {
    if (known == code) return key;
  }
  return Key::none;
}

void QueueKey(const SDL_KeyboardEvent& event) {
  const Key key = ToKey(event.keysym.scancode);
  // Keys the game has no name for never reach the queue.
  if (key == Key::none) return;
  event.state == SDL_PRESSED ? InputQueue::KeyDown(key) : InputQueue::KeyUp(key);
}

/// From a share of the window's size, measured from its top left.
Vec2 ToPixels(Vec2 share) {
  // SDL counts y downwards and the game upwards, hence 1 - y.
  return Vec2(share.x, 1 - share.y) * Vec2(app().screenSize);
}

// SDL gives the mouse in window units, which on a high-density screen are larger than pixels.
// Dividing by the window's size first makes the two agree: in an 800x600 window with a 1600x1200
// screenSize, (200, 150) is the share (0.25, 0.25) and ends as (400, 900).
Vec2 MousePixels(SDL_Window* window, int x, int y) {
  glm::ivec2 size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  return ToPixels(Vec2(x, y) / Vec2(size));
}

void QueueFinger(const SDL_TouchFingerEvent& event) {
  // Starts one above the mouse's number, so that no touch is taken for the mouse. The mask keeps
  // 24 bits, because SDL's 64-bit id may not fit an int.
  const int finger = kMouseFinger + 1 + static_cast<int>(event.fingerId & 0xffffff);
  const Vec2 position = ToPixels({event.x, event.y});
  if (event.type == SDL_FINGERDOWN) InputQueue::FingerDown(finger, position);
  if (event.type == SDL_FINGERMOTION) InputQueue::FingerMove(finger, position);
  if (event.type == SDL_FINGERUP) InputQueue::FingerUp(finger, position);
}

}  // namespace

void ProvideDesktopHost() {
  app().Provide<DesktopHost>(std::make_shared<SystemDesktop>());
  // Otherwise each finger would come twice, and the click that focuses the window not at all.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

void QueueInputEvent(SDL_Window* window, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return QueueKey(event.key);
    case SDL_TEXTINPUT: return InputQueue::Text(event.text.text);
    case SDL_MOUSEMOTION:
      // The movement stays in SDL's units, and only its y is turned to point up.
      return InputQueue::MouseMove(MousePixels(window, event.motion.x, event.motion.y),
                                   Vec2(event.motion.xrel, -event.motion.yrel));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return InputQueue::MouseButton(event.button.state == SDL_PRESSED,
                                     MousePixels(window, event.button.x, event.button.y));
    case SDL_MOUSEWHEEL: return InputQueue::Wheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return QueueFinger(event.tfinger);
    case SDL_WINDOWEVENT:
      // The release of a key held at this moment may go to another window, so everything is let go
      // here; otherwise it would seem held on return.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputQueue::ReleaseAll();
      return;
    default: return;
  }
}

void FollowInputModes() {
  const SDL_bool captured = Input::MouseCaptured() ? SDL_TRUE : SDL_FALSE;
  // When SDL refuses, the game's wish is withdrawn, so that Input doesn't report a capture that
  // failed and the attempt isn't repeated at each call.
  if (SDL_GetRelativeMouseMode() != captured && SDL_SetRelativeMouseMode(captured) != 0)
    Input::CaptureMouse(false);
  // Starts or stops text entry only when SDL's state differs from the wish.
  if (Input::TextEntry() == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  Input::TextEntry() ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace zv
