#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace zv {

/// The keys that the game tells apart. Letters go by their place on the keyboard, not by its layout.
// clang-format off
enum class Key {
  none,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  space, escape, enter, tab, backspace, del, left, right, up, down, home, end, shift, control,
  count,
};
// clang-format on

enum class TouchPhase { began, moved, stationary, ended, cancelled };

/// The finger that the left mouse button stands for.
inline constexpr int kMouseFinger = 100;

/// One finger in this frame. It is listed from the frame it begins to the frame it ends, never the same one.
struct Touch {
  int finger = 0;
  TouchPhase phase = TouchPhase::began;
  Vec2 position{0};  ///< Pixels from the bottom left.
  Vec2 delta{0};     ///< Since the last frame.

  bool Lifted() const { return phase == TouchPhase::ended || phase == TouchPhase::cancelled; }
};

/// What a text field acts on: a typed text, or else a key going down or repeating.
struct Keystroke {
  std::string text;
  Key key = Key::none;
  bool control = false;
  bool shift = false;
};

/// What the player is doing in this frame. Events get here through InputQueue.
class Input {
 public:
  /// In the order they came down.
  static const std::vector<Touch>& Touches();
  /// While off, a finger that comes down beside another is ignored. On at first.
  static void SetMultiTouch(bool enabled);

  static bool Held(Key key);
  static bool Pressed(Key key);   ///< Went down in this frame.
  static bool Released(Key key);  ///< Came up in this frame.

  /// Where the mouse, or else the last finger, is or was.
  static Vec2 PointerPosition();
  /// Whether the last thing to point was the mouse.
  static bool UsingMouse();
  /// Notches turned in this frame; positive y is away from the player.
  static Vec2 Wheel();
  /// A captured mouse is hidden and is no finger; it only reports MouseMotion. Losing focus frees it.
  static void CaptureMouse(bool captured);
  static bool MouseCaptured();
  static Vec2 MouseMotion();

  /// A value that on-screen controls set by name; 0 until then.
  static float Axis(std::string_view name);
  static void SetAxis(std::string_view name, float value);

  static void SetGyroscope(bool enabled);
  static bool GyroscopeEnabled();

  /// While on, keys reach Keystrokes alone, so that typing steers nothing. Escape still reads as Pressed.
  static void SetTextEntry(bool enabled);
  static bool TextEntry();
  static const std::vector<Keystroke>& Keystrokes();
};

/// Where the window, and tests, put events. They take effect in order from the next frame on; an event that
/// would undo another of the same frame waits a frame, so that no tap or key press goes unseen.
class InputQueue {
 public:
  static void FingerDown(int finger, Vec2 position);
  static void FingerMove(int finger, Vec2 position);
  static void FingerUp(int finger, Vec2 position);

  static void MouseMove(Vec2 position, Vec2 motion);
  static void MouseButton(bool down, Vec2 position);
  static void Wheel(Vec2 notches);

  /// Again while the key is held, it is a repeat.
  static void KeyDown(Key key);
  static void KeyUp(Key key);
  static void Text(std::string text);

  /// Cancels every touch and releases every key, as when the window loses focus.
  static void ReleaseAll();
};

}  // namespace zv
