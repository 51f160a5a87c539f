/*
 * Turns queued events into the state of one frame. InputQueue wraps each event in a closure, and
 * BeginFrame, run in Phase::input, clears what lasted a frame and then applies closures from the
 * front. One that returns false stays in front and ends the loop, so that it and those behind it
 * wait in order. Input reads the resulting state; its setters write to it at once, without the
 * queue.
 */
#include "engine/input/input.hpp"

#include <bitset>
#include <deque>
#include <functional>
#include <map>

#include "engine/core/app.hpp"

namespace zv {
namespace {

using Keys = std::bitset<static_cast<std::size_t>(Key::count)>;

std::size_t Bit(Key key) {
  return static_cast<std::size_t>(key);
}

struct InputState {
  /// False when the event has to wait for the next frame.
  using Event = std::function<bool(InputState&)>;

  InputState() {
    // The callback keeps `this`, so the state must stay at its address while it is subscribed.
    app().On(Phase::input, [this] { BeginFrame(); });
  }

  void BeginFrame() {
    // Has to come before the phases are reset, or an ended touch would turn stationary and stay in
    // the list.
    std::erase_if(touches, [](const Touch& touch) { return touch.Lifted(); });
    // Leaving out the delta sets it back to zero.
    for (Touch& touch : touches) touch = {touch.finger, TouchPhase::stationary, touch.position};
    pressed = released = {};
    wheel = mouseMotion = {};
    keystrokes.clear();
    while (!queue.empty() && queue.front()(*this)) queue.pop_front();
  }

  Touch* Find(int finger) {
    const auto found = std::ranges::find(touches, finger, &Touch::finger);
    return found == touches.end() ? nullptr : &*found;
  }

  void Point(int finger, Vec2 position) {
    pointer = position;
    usingMouse = finger == kMouseFinger;
  }

  bool FingerDown(int finger, Vec2 position) {
    // A second down of a live finger is swallowed. One that was lifted in this frame makes the
    // event wait; by the next frame the old touch is gone and a new one can begin.
    if (const Touch* touch = Find(finger)) return !touch->Lifted();
    Point(finger, position);
    if (multiTouch || touches.empty()) touches.push_back({finger, TouchPhase::began, position});
    return true;
  }

  bool FingerMove(int finger, Vec2 position) {
    Touch* touch = Find(finger);
    // Tested before the phase, so that a move to the same place doesn't hold up the queue.
    if (touch && touch->position == position) return true;
    // Moving now would overwrite `began` before anyone saw it.
    if (touch && touch->phase == TouchPhase::began) return false;
    Point(finger, position);
    // Without a live touch, as for a mouse with its button up, just the pointer moves. Otherwise
    // the moves of a frame add up: from x = 0 to 3 and then 5, the delta becomes 3 and then 3 + 5
    // - 3 = 5.
    if (!touch || touch->Lifted()) return true;
    *touch = {finger, TouchPhase::moved, position, touch->delta + position - touch->position};
    return true;
  }

  bool FingerUp(int finger, Vec2 position) {
    Touch* touch = Find(finger);
    if (touch && touch->phase == TouchPhase::began) return false;
    // Takes in the last stretch first, because a move sets the phase to `moved`. It can't ask to
    // wait, as `began` is ruled out above, and it adds no touch, so the pointer stays valid.
    FingerMove(finger, position);
    if (touch && !touch->Lifted()) touch->phase = TouchPhase::ended;
    return true;
  }

  bool KeyDown(Key key) {
    if (released[Bit(key)]) return false;
    // Read before the bit is set, and from `down` rather than `held`: a key that went down while
    // typing still counts as a repeat once text entry is off, and so doesn't turn into a press.
    const bool repeat = down[Bit(key)];
    down.set(Bit(key));
    keystrokes.push_back({"", key, down[Bit(Key::control)], down[Bit(Key::shift)]});
    if (repeat || (textEntry && key != Key::escape)) return true;
    held.set(Bit(key));
    pressed.set(Bit(key));
    return true;
  }

  bool KeyUp(Key key) {
    // A tap queued within one frame is spread over two: the first shows the key as pressed, the
    // second as released.
    if (pressed[Bit(key)]) return false;
    // A key that was down just for typing comes up without being reported as released.
    if (held[Bit(key)]) released.set(Bit(key));
    held.reset(Bit(key));
    down.reset(Bit(key));
    return true;
  }

  bool ReleaseAll() {
    const auto began = [](const Touch& touch) { return touch.phase == TouchPhase::began; };
    // Waits like a single key or finger going up, so that what began in this frame is seen first.
    if (pressed.any() || std::ranges::any_of(touches, began)) return false;
    for (Touch& touch : touches) {
      if (!touch.Lifted()) touch.phase = TouchPhase::cancelled;
    }
    // Must read `held` before the next line clears it.
    released |= held;
    held = down = {};
    mouseCaptured = false;
    return true;
  }

  std::deque<Event> queue;
  std::vector<Touch> touches;
  std::vector<Keystroke> keystrokes;
  Keys down;  ///< Physically; `held` leaves out what went down while typing.
  Keys held, pressed, released;
  Vec2 pointer{0}, wheel{0}, mouseMotion{0};
  std::map<std::string, float, std::less<>> axes;
  bool usingMouse = false;
  bool mouseCaptured = false;
  bool multiTouch = true;
  bool gyroscope = false;
  bool textEntry = false;
};

InputState& Now() {
  return state<InputState>();
}

void Queue(InputState::Event event) {
  Now().queue.push_back(std::move(event));
}

}  // namespace

const std::vector<Touch>& Input::Touches() {
  return Now().touches;
}

void Input::SetMultiTouch(bool enabled) {
  Now().multiTouch = enabled;
}

bool Input::Held(Key key) {
  return Now().held[Bit(key)];
}

bool Input::Pressed(Key key) {
  return Now().pressed[Bit(key)];
}

bool Input::Released(Key key) {
  return Now().released[Bit(key)];
}

Vec2 Input::PointerPosition() {
  return Now().pointer;
}

bool Input::UsingMouse() {
  return Now().usingMouse;
}

Vec2 Input::Wheel() {
  return Now().wheel;
}

void Input::CaptureMouse(bool captured) {
  Now().mouseCaptured = captured;
}

bool Input::MouseCaptured() {
  return Now().mouseCaptured;
}

Vec2 Input::MouseMotion() {
  return Now().mouseMotion;
}

float Input::Axis(std::string_view name) {
  // The transparent comparator of the map lets a string_view be looked up without building a
  // string.
  const auto found = Now().axes.find(name);
  return found == Now().axes.end() ? 0 : found->second;
}

void Input::SetAxis(std::string_view name, float value) {
  Now().axes[std::string(name)] = value;
}

void Input::SetGyroscope(bool enabled) {
  Now().gyroscope = enabled;
}

bool Input::GyroscopeEnabled() {
  return Now().gyroscope;
}

void Input::SetTextEntry(bool enabled) {
  Now().textEntry = enabled;
}

bool Input::TextEntry() {
  return Now().textEntry;
}

const std::vector<Keystroke>& Input::Keystrokes() {
  return Now().keystrokes;
}

void InputQueue::FingerDown(int finger, Vec2 position) {
  Queue([=](InputState& input) { return input.FingerDown(finger, position); });
}

void InputQueue::FingerMove(int finger, Vec2 position) {
  Queue([=](InputState& input) { return input.FingerMove(finger, position); });
}

void InputQueue::FingerUp(int finger, Vec2 position) {
  Queue([=](InputState& input) { return input.FingerUp(finger, position); });
}

void InputQueue::MouseMove(Vec2 position, Vec2 motion) {
  Queue([=](InputState& input) {
    // Capture is tested when the event is applied, not when it is queued.
    if (!input.mouseCaptured) return input.FingerMove(kMouseFinger, position);
    input.mouseMotion += motion;
    return true;
  });
}

void InputQueue::MouseButton(bool down, Vec2 position) {
  Queue([=](InputState& input) {
    // Going up is passed on even while captured, so that a touch begun before the capture still
    // ends; going down is then swallowed.
    if (!down) return input.FingerUp(kMouseFinger, position);
    return input.mouseCaptured || input.FingerDown(kMouseFinger, position);
  });
}

void InputQueue::Wheel(Vec2 notches) {
  Queue([=](InputState& input) {
    input.wheel += notches;
    return true;
  });
}

void InputQueue::KeyDown(Key key) {
  Queue([=](InputState& input) { return input.KeyDown(key); });
}

void InputQueue::KeyUp(Key key) {
  Queue([=](InputState& input) { return input.KeyUp(key); });
}

void InputQueue::Text(std::string text) {
  Queue([text = std::move(text)](InputState& input) {
    input.keystrokes.push_back({text});
    return true;
  });
}

void InputQueue::ReleaseAll() {
  Queue([](InputState& input) { return input.ReleaseAll(); });
}

}  // namespace zv
