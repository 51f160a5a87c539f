/*
 * Plays the user's finger and keyboard: it finds shown objects by path or text, checks that a
 * touch would really reach them, and queues the input. Tap, HoldDown, Drag and Type go through
 * Await, which steps the game until the target can be touched and stands still, and fails the test
 * with a reason if that doesn't happen. TapAt and DragAt take bare points and check nothing. The
 * queries at the end lay out the canvas first, but step no frames.
 */
#include "support/ui.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"

namespace zv {
namespace {

// Three seconds at 60 frames a second.
constexpr int kPatienceFrames = 180;
// Serves both as the movement between two frames that still counts as standing still, and as the
// margin inside a scroll window's edge.
constexpr float kStillPixels = 1;

/// Where the harness has its fingers.
struct Fingers {
  // The last point of each finger, so that Lift can release it where it was.
  std::map<int, Vec2> down;
};

/// Where to press, or why that can't be done.
struct Aim {
  // Usable only while `problem` is empty.
  Vec2 point{0};
  std::string problem;
};

using Candidates = std::function<std::vector<Object*>()>;

// Matches the steps from the last one upwards, and lets other ancestors lie between them:
// "Panel/Button" fits Panel/Row/Button, where Row is passed over. The last step must name the
// object itself. The steps are taken by value because matching uses them up.
bool HasPath(const Object* object, std::vector<std::string> steps) {
  if (object->name != steps.back()) return false;
  for (; object && !steps.empty(); object = object->Parent()) {
    if (object->name == steps.back()) steps.pop_back();
  }
  return steps.empty();
}

const Text* VisibleText(const Canvas::Shown& shown) {
  const auto* text = shown.rect->object->Get<Text>();
  return text && text->IsLive() && shown.inherited.alpha > 0 && !text->text.empty() ? text : nullptr;
}

/// Front to back.
std::vector<Object*> WithPath(std::string_view path) {
  const auto steps = Split(path, '/');
  std::vector<Object*> found;
  for (const Canvas::Shown& shown : Canvas::ShownObjects()) {
    // Climbing from each shown object also finds parents that draw nothing themselves.
    for (Object* object = shown.rect->object; object; object = object->Parent()) {
      if (!HasPath(object, steps)) continue;
      // A parent is met once for each shown child. Moving it to the front each time ranks it by
      // its frontmost part.
      std::erase(found, object);
      found.insert(found.begin(), object);
    }
  }
  return found;
}

std::vector<Object*> Named(std::string_view target) {
  // Matches by path come before matches by text, so a usable object of that name wins over a label
  // that happens to read the same.
  auto found = WithPath(target);
  const auto shown = Canvas::ShownObjects();
  for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry) {
    const Text* text = VisibleText(*entry);
    if (text && text->ShownText() == target) found.push_back(text->object);
  }
  return found;
}

/// `scrolls` brings a target in a scroll list into view first.
Aim AimAt(Object* target, bool presses, bool scrolls = true) {
  if (!target->ActiveInHierarchy()) return {{}, "it is hidden"};
  Rect* rect = Rect::Of(target);
  // A hit counts when it lies inside the target, or when the target lies inside whatever handles
  // the hit: aiming at a label may well meet the button around it. If no press is needed, a hit
  // without a handler will do, provided the target lies inside it.
  const auto reaches = [&](Object* hit) {
    const Object* handler = EventSystem::PressTarget(hit);
    return hit &&
           (hit->IsInside(target) || (target->IsInside(handler ? handler : hit) && (handler || !presses)));
  };
  // Goes on through all ancestors, so a list within another list is scrolled first and the outer
  // one after it.
  for (Object* outer = target->Parent(); outer && scrolls; outer = outer->Parent()) {
    auto* view = outer->Get<ScrollView>();
    if (!view || !view->content || !target->IsInside(view->content->object)) continue;
    const Area window = Rect::Of(view->content->object->Parent())->ScreenArea();
    if (!window.Grown(-kStillPixels).Contains(rect->ScreenArea().Center())) view->ScrollTo(rect);
  }
  // Read only now, as scrolling may have moved the target.
  const Vec2 point = rect->ScreenArea().Center();
  if (!Area{Vec2(0), Vec2(app().screenSize)}.Contains(point)) return {point, "it is off the screen"};
  if (!EventSystem::Enabled()) return {point, "the event system is off"};
  Object* hit = EventSystem::HitTest(point);
  if (!hit) return {point, "it takes no input"};
  if (!reaches(hit)) return {point, "a finger there meets " + hit->Path()};
  if (!presses) return {point, {}};
  const Object* handler = EventSystem::PressTarget(hit);
  if (!handler) return {point, "nothing handles a press on " + hit->Path()};
  const auto* control = handler->Get<Control>();
  return {point, control && !control->IsInteractable() ? handler->Path() + " is not interactable" : ""};
}

Aim AimAtAny(const Candidates& candidates, bool presses) {
  // Positions must be up to date before aiming, or the point could belong to the previous layout.
  Canvas::LayOutNow();
  std::optional<Aim> first;
  for (Object* candidate : candidates()) {
    const Aim aim = AimAt(candidate, presses);
    if (aim.problem.empty()) return aim;
    // If no candidate will do, the reason given is that of the first, which is the best match.
    if (!first) first = aim;
  }
  return first.value_or(Aim{{}, "no such object or text is shown"});
}

// Looks the candidates up anew each frame, so the target may appear, move or be replaced
// meanwhile. It succeeds once the target can be touched and its point has moved less than a pixel
// since the frame before, so a panel that slides in isn't touched halfway. At least one frame is
// stepped even for a target that is ready.
std::optional<Vec2> Await(TestGame& game, std::string_view name, const Candidates& candidates, bool presses) {
  game.Enter();
  Aim aim = AimAtAny(candidates, presses);
  for (int frame = 0; frame < kPatienceFrames; ++frame) {
    game.Step();
    const Aim before = std::exchange(aim, AimAtAny(candidates, presses));
    if (aim.problem.empty() && glm::distance(before.point, aim.point) < kStillPixels) return aim.point;
  }
  // Reports the last frame's obstacle; if there was none, movement is what kept the touch from
  // happening.
  ADD_FAILURE() << "Can't touch \"" << name
                << "\": " << (aim.problem.empty() ? "it keeps moving" : aim.problem)
                << "\nShown: " << Join(ShownTexts(game), " | ");
  return std::nullopt;
}

std::optional<Vec2> Await(TestGame& game, std::string_view target, bool presses = true) {
  return Await(
      game, target, [target] { return Named(target); }, presses);
}

void PutDown(TestGame& game, int finger, Vec2 point) {
  game.Enter();
  InputQueue::FingerDown(finger, state<Fingers>().down[finger] = point);
  game.Step();
}

void Stroke(TestGame& game, Key key) {
  // Both events are queued before any frame runs, so the key is never held across frames by the
  // harness.
  InputQueue::KeyDown(key);
  InputQueue::KeyUp(key);
  game.Step(2);
}

}  // namespace

bool Tap(TestGame& game, std::string_view target) {
  const auto point = Await(game, target);
  if (point) TapAt(game, *point);
  return point.has_value();
}

bool Tap(TestGame& game, Object* target) {
  // The Ref is tested on each look-up, so a null target, or one destroyed while waiting, gives an
  // empty list and is reported as not shown.
  const auto alive = [ref = Ref<Object>(target)] { return std::vector<Object*>(ref ? 1 : 0, ref); };
  const auto point = Await(game, target ? target->Path() : "null", alive, true);
  if (point) TapAt(game, *point);
  return point.has_value();
}

// Asks once, and neither steps a frame nor fails the test. It can still scroll a list to bring the
// target into view, as Tap would.
bool CanTap(TestGame& game, std::string_view target) {
  game.Enter();
  return AimAtAny([target] { return Named(target); }, true).problem.empty();
}

// Takes three frames: one with the finger down, one for the release and one more for what the tap
// sets off.
void TapAt(TestGame& game, Vec2 point) {
  PutDown(game, 0, point);
  Lift(game);
  game.Step();
}

// The target need not handle presses. The finger stays down until Lift is called with the same
// number.
bool HoldDown(TestGame& game, std::string_view target, int finger) {
  const auto point = Await(game, target, false);
  if (point) PutDown(game, finger, *point);
  return point.has_value();
}

void Lift(TestGame& game, int finger) {
  game.Enter();
  InputQueue::FingerUp(finger, state<Fingers>().down[finger]);
  game.Step();
}

bool Drag(TestGame& game, std::string_view target, Vec2 by, int frames) {
  const auto point = Await(game, target, false);
  // `by` is in canvas units: at a scale factor of 2, {100, 0} moves the finger 200 pixels.
  if (point) DragAt(game, *point, *point + by * Canvas::ScaleFactor(), frames);
  return point.has_value();
}

void DragAt(TestGame& game, Vec2 from, Vec2 to, int frames) {
  PutDown(game, 0, from);
  for (int frame = 1; frame <= frames; ++frame) {
    // Counting from 1 makes the last move end at `to`: with 4 frames the finger is at a quarter, a
    // half, three quarters and the end. With 0 frames it is lifted where it went down.
    const Vec2 point = Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames));
    InputQueue::FingerMove(0, state<Fingers>().down[0] = point);
    game.Step();
  }
  Lift(game);
}

// Replaces the field's text rather than adding to it; an empty `text` just clears the field.
bool Type(TestGame& game, std::string_view target, std::string_view text) {
  if (!Tap(game, target)) return false;
  const Ref<InputField> field = InputField::Focused();
  if (!field) {
    ADD_FAILURE() << "Tapping \"" << target << "\" gave no input field the keyboard";
    return false;
  }
  // Backspace deletes what is before the caret, so the caret has to be at the end for the loop to
  // clear everything.
  Stroke(game, Key::end);
  // Counts characters, not bytes: "é" is two bytes in UTF-8 but takes one backspace. The count is
  // taken once, before the text starts to shrink.
  for (auto left = DecodeUtf8(field->text).size(); left > 0; --left) Stroke(game, Key::backspace);
  const auto lines = Split(text, '\n');
  for (const std::string& line : lines) {
    if (!line.empty()) InputQueue::Text(line);
    game.Step();
    // Compares addresses, not contents, so "a\na" still gets its Enter between two equal lines.
    if (&line != &lines.back()) Stroke(game, Key::enter);
  }
  return true;
}

std::vector<Object*> TappableObjects(TestGame& game) {
  game.Enter();
  Canvas::LayOutNow();
  std::vector<Object*> found;
  for (const Canvas::Shown& shown : Canvas::ShownObjects()) {
    Object* object = shown.rect->object;
    // Only an object that handles its own presses counts, so a label inside a button isn't listed
    // beside it.
    const bool handles = EventSystem::PressTarget(object) == object;
    // Scrolling is off here, since merely listing the objects must not move the lists under them.
    if (handles && !std::ranges::count(found, object) && AimAt(object, true, false).problem.empty())
      found.push_back(object);
  }
  return found;
}

std::vector<std::string> ShownTexts(TestGame& game, std::string_view within) {
  game.Enter();
  Canvas::LayOutNow();
  const Object* root = within.empty() ? nullptr : FindShown(game, within);
  std::vector<std::string> texts;
  for (const Canvas::Shown& shown : Canvas::ShownObjects()) {
    const Text* text = VisibleText(shown);
    // When `within` names nothing that is shown, the result is empty and not the texts of the
    // whole screen.
    if (text && (within.empty() || (root && text->object->IsInside(root))))
      texts.push_back(text->ShownText());
  }
  return texts;
}

testing::AssertionResult Shows(TestGame& game, std::string_view piece) {
  const auto texts = ShownTexts(game);
  const bool found =
      std::ranges::any_of(texts, [&](const std::string& text) { return Contains(text, piece); });
  // The texts go along with the result, so a failed expectation prints what was on the screen
  // instead.
  return testing::AssertionResult(found) << "Shown: " << Join(texts, " | ");
}

// An empty result can mean that the path isn't shown or that no visible text lies inside it.
std::string TextOf(TestGame& game, std::string_view path) {
  const auto texts = ShownTexts(game, path);
  return texts.empty() ? std::string() : texts.front();
}

// Of several matches, the frontmost is given. Null when there is none, which doesn't fail the test
// by itself.
Object* FindShown(TestGame& game, std::string_view path) {
  game.Enter();
  Canvas::LayOutNow();
  const auto found = WithPath(path);
  return found.empty() ? nullptr : found.front();
}

}  // namespace zv
