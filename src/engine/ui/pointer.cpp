/*
 * Turns touches and the mouse into calls on the handlers of UI objects. Once per uiEvents phase
 * the Dispatcher starts new presses, follows the known ones, releases those whose finger is gone,
 * and then updates hover and wheel. HitTest finds the object under a point; from there Nearest
 * climbs the parents to a handler that wants the event, and Tell calls the handlers on that
 * object. The Dispatcher is shared state, through which EventSystem is switched on and off.
 */
#include "engine/ui/pointer.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"

namespace zv {
namespace {

/// A finger that strays further than this many canvas units drags.
constexpr float kDragThreshold = 16;

/// The object's handlers that are live now. A handler may destroy the next one, hence the references.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Object* object) {
  std::vector<Ref<Handler>> handlers;
  if (!object) return handlers;
  for (const auto& component : object->Components()) {
    auto* handler = component->IsLive() ? dynamic_cast<Handler*>(component.get()) : nullptr;
    if (handler) handlers.emplace_back(handler);
  }
  return handlers;
}

// Starts with `from` itself and returns the first object on which a handler passes the test, or
// null. The test may also do work, as the wheel does.
template <class Handler, class Test>
Object* Nearest(Object* from, Test test) {
  while (from &&
         !std::ranges::any_of(HandlersOn<Handler>(from), [&](Handler* handler) { return test(*handler); })) {
    from = from->Parent();
  }
  return from;
}

template <class Handler, class... Event>
void Tell(const Object* object, void (Handler::*notice)(const Event&...), const Event&... event) {
  for (const Ref<Handler>& handler : HandlersOn<Handler>(object)) {
    if (handler) Guarded("Pointer event", [&] { (handler.Get()->*notice)(event...); });
  }
}

bool IsHit(const Canvas::Shown& shown, Vec2 point) {
  const Inherited& inherited = shown.inherited;
  // A transform with determinant 0 has no inverse, so Undo below couldn't map the point back.
  if (!inherited.takesHits || !inherited.clip.Contains(point) || inherited.toScreen.Determinant() == 0) {
    return false;
  }
  if (std::ranges::none_of(shown.rect->Widgets(), &Widget::TakesHits)) return false;
  if (!shown.rect->LocalArea().Contains(inherited.toScreen.Undo(point))) return false;
  // Searches for a filter that refuses the point, on the object or any parent; finding none means
  // a hit.
  return !Nearest<HitFilter>(shown.rect->object,
                             [&](HitFilter& filter) { return !filter.AcceptsHit(point); });
}

/// Follows each finger from its press to its release.
class Dispatcher {
 public:
  Dispatcher() {
    app().On(Phase::uiEvents, [this] { Step(); });
  }

  bool enabled = true;
  Signal<Object*> pressed;

 private:
  // `hit` is what lay under the finger, and the search for a drag starts there. `pressed` is still
  // owed an OnPointerUp and `dragged` an OnEndDrag. `strayed` marks that the one attempt to start
  // a drag has been made.
  struct Press {
    Pointer pointer;
    Ref<Object> hit;
    Ref<Object> pressed;
    Ref<Object> dragged;
    bool strayed = false;
  };

  void Step() {
    for (const Touch& touch : std::vector(Input::Touches())) {
      // A handler may switch the events off midway.
      if (!enabled) break;
      touch.phase == TouchPhase::began ? Begin(touch) : Follow(touch);
    }
    // Also those whose end was never seen.
    for (Press& press : std::exchange(presses_, {})) {
      const auto& touches = Input::Touches();
      const auto touch = std::ranges::find(touches, press.pointer.finger, &Touch::finger);
      if (enabled && touch != touches.end() && !touch->Lifted()) {
        presses_.push_back(press);
      } else {
        Release(press);
      }
    }
    FollowMouse();
  }

  void Begin(const Touch& touch) {
    Press press;
    press.pointer = {touch.finger, touch.position, touch.position};
    press.hit = EventSystem::HitTest(touch.position);
    // Listeners act before the press target is looked up, so an InputField can end its editing
    // before another handler hears of the press.
    pressed.Emit(press.hit);
    press.pressed = EventSystem::PressTarget(press.hit);
    presses_.push_back(press);
    Tell(press.pressed, &PointerHandler::OnPointerDown, press.pointer);
  }

  void Follow(const Touch& touch) {
    const auto press =
        std::ranges::find(presses_, touch.finger, [](const Press& p) { return p.pointer.finger; });
    if (press == presses_.end()) return;
    Pointer& pointer = press->pointer;
    if (touch.position != pointer.position) {
      pointer.delta = touch.position - pointer.position;
      pointer.position = touch.position;
      if (!press->strayed) TryBeginDrag(*press);
      Tell(press->dragged, &DragHandler::OnDrag, pointer);
    }
    if (touch.phase != TouchPhase::ended) return;
    // Kept apart, because Release clears `pressed` before the click is sent.
    const Ref<Object> target = press->pressed;
    const bool clicks =
        target && !press->dragged && EventSystem::PressTarget(EventSystem::HitTest(touch.position)) == target;
    Release(*press);
    if (clicks) Tell(target, &PointerHandler::OnClick, pointer);
  }

  static void TryBeginDrag(Press& press) {
    const Vec2 way = press.pointer.position - press.pointer.pressPosition;
    // The threshold grows with the canvas: at a scale factor of 2 it is 32 screen pixels.
    if (glm::length(way) < kDragThreshold * Canvas::ScaleFactor()) return;
    // Set even if no handler wants the drag, so the direction is judged once, at the threshold.
    press.strayed = true;
    const auto wanting = [&](Vec2 direction) {
      return Nearest<DragHandler>(press.hit,
                                  [&](DragHandler& handler) { return handler.WantsDrag(direction); });
    };
    press.dragged = wanting(way);
    // If nobody wants the real direction, the swapped one is tried: a way of (20, 3) is offered as
    // (3, 20), so a handler that only takes vertical drags can still have it.
    if (!press.dragged) press.dragged = wanting({way.y, way.x});
    if (!press.dragged) return;
    // A drag of another object ends the press at once. If both are the same object, the press
    // lasts until the release, though it won't click.
    if (press.pressed != press.dragged) {
      Tell(std::exchange(press.pressed, nullptr), &PointerHandler::OnPointerUp, press.pointer);
    }
    Tell(press.dragged, &DragHandler::OnBeginDrag, press.pointer);
  }

  static void Release(Press& press) {
    // Both are cleared as they are told, so when Step releases a press that Follow has already
    // released, nobody hears of it twice.
    Tell(std::exchange(press.pressed, nullptr), &PointerHandler::OnPointerUp, press.pointer);
    Tell(std::exchange(press.dragged, nullptr), &DragHandler::OnEndDrag, press.pointer);
  }

  void FollowMouse() {
    const float notches = Input::Wheel().y;
    const bool points = enabled && !Input::MouseCaptured() && (Input::UsingMouse() || notches != 0);
    // When the mouse doesn't point, the hit is null, so a hovered object gets its exit below.
    const Ref<Object> hit = points ? EventSystem::HitTest(Input::PointerPosition()) : nullptr;
    // The call is made for its effect: OnWheel runs on each handler outwards until one returns
    // true.
    if (notches != 0)
      Nearest<DragHandler>(hit, [&](DragHandler& handler) { return handler.OnWheel(notches); });
    Object* const over = EventSystem::PressTarget(hit);
    if (over == hovered_) return;
    // `hovered_` already holds the new target while the old one hears its exit, and the enter
    // follows.
    Tell(std::exchange(hovered_, over), &PointerHandler::OnPointerExit);
    Tell(hovered_, &PointerHandler::OnPointerEnter);
  }

  std::vector<Press> presses_;
  Ref<Object> hovered_;
};

template <class... Events>
bool AnyWired(const Events&... events) {
  // Either listeners or reactions are enough to count as wired.
  return (... || (!events.Empty() || !events.reactions.Empty()));
}

}  // namespace

ZV_DESCRIBE(PointerEvents, Widget) {
  ZV_FIELDS(onEnter, onExit, onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag);
}

bool PointerEvents::WantsPresses() const {
  return AnyWired(onEnter, onExit, onDown, onUp, onClick);
}

bool PointerEvents::WantsDrag(Vec2) const {
  return AnyWired(onBeginDrag, onDrag, onEndDrag);
}

bool EventSystem::Enabled() {
  return state<Dispatcher>().enabled;
}

void EventSystem::SetEnabled(bool enabled) {
  state<Dispatcher>().enabled = enabled;
}

Object* EventSystem::HitTest(Vec2 screenPoint) {
  const auto shown = Canvas::ShownObjects();
  // Goes from the last entry to the first, so that the frontmost object wins.
  for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry) {
    if (IsHit(*entry, screenPoint)) return entry->rect->object;
  }
  return nullptr;
}

Object* EventSystem::PressTarget(Object* hit) {
  return Nearest<PointerHandler>(hit, [](PointerHandler& handler) { return handler.WantsPresses(); });
}

Signal<Object*>& EventSystem::Pressed() {
  return state<Dispatcher>().pressed;
}

void EventSystem::Start() {
  // Asking for the state is enough: the Dispatcher's constructor hooks Step into the frame.
  state<Dispatcher>();
}

}  // namespace zv
