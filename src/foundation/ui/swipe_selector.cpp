/*
 * Brings a scrolled strip to rest on one entry. The end of a drag starts a wait; once the strip
 * has been still long enough, SetItem picks the nearest entry and Correct glides there over the
 * following frames, then raises its OnSelect. Positions along the axis are measured in blocks, and
 * LastSelected counts entries from 0, while child indices are two higher.
 */
#include "foundation/ui/swipe_selector.hpp"

#include "engine/core/describe.hpp"
#include "engine/ui/scroll_view.hpp"

namespace zv {
namespace {

constexpr int kFirstEntry = 2;
// Two children on either side of the nearest entry: for entry 3, which is child 5, these are
// children 3 to 7.
constexpr int kScaledChildren = 5;
/// While the target moves this much between frames, the layout is still settling.
constexpr float kSettledTarget = 0.2f;

Object* MakeSpacer(Object* strip) {
  Object* spacer = Object::Create("EmtyContainer(AutoCreated)", strip);
  spacer->Add<Rect>();
  return spacer;
}

}  // namespace

float SwipeSelector::BlockSize() const {
  // One child is left out of the division: a strip 1200 long with 7 children has blocks of 200.
  // The lower bound of 1 avoids dividing by zero.
  return contentObject->Size()[static_cast<int>(axis)] / std::max(1, contentObject->object->ChildCount() - 1);
}

int SwipeSelector::NearestEntry() const {
  // At coordinate -430 with inverseValue -1 and blocks of 200, 2.15 rounds to entry 2. Positions
  // before the start count as entry 0.
  return BlockSize() > 0 ? std::max(0, RoundToInt(Coordinate() * inverseValue / BlockSize())) : 0;
}

void SwipeSelector::OnFrame() {
  KeepSpacersInPlace();
  FollowDrags();
  calculateTimer_ += DeltaTime();
  if (calculateTimer_ >= calculateCD) {
    calculateTimer_ = 0;
    ScaleEntries();
  }
  if (waitForCorrect_) AwaitRest();
  if (correcting_) Correct();
}

void SwipeSelector::KeepSpacersInPlace() {
  if (!firstSpacer_) firstSpacer_ = MakeSpacer(contentObject->object);
  if (!lastSpacer_) lastSpacer_ = MakeSpacer(contentObject->object);
  // Repeated every frame and before each selection, since entries added or removed would shift the
  // indices that everything else counts on.
  firstSpacer_->SetSiblingIndex(1);
  lastSpacer_->MoveToLastSibling();
}

void SwipeSelector::FollowDrags() {
  const auto* view = object->Get<ScrollView>();
  // Acts only when dragging starts or stops: a start cancels the wait, a stop begins it.
  if (view && std::exchange(dragged_, view->IsDragging()) != view->IsDragging()) WaitingState(!dragged_);
}

void SwipeSelector::ScaleEntries() const {
  const Object& strip = *contentObject->object;
  const float block = BlockSize();
  const int first = std::min(NearestEntry(), strip.ChildCount());
  for (int child = first; block > 0 && child < std::min(first + kScaledChildren, strip.ChildCount());
       ++child) {
    const float distance = std::abs(block * (child - kFirstEntry) - Coordinate() * inverseValue) / block;
    // With minElementSize at 0.5, the centred entry has scale 1 and one a full block away 0.5.
    strip.Child(child)->SetLocalScale(Vec3(1 - minElementSize * distance));
  }
}

void SwipeSelector::AwaitRest() {
  // A single frame of larger movement starts the count again.
  waitTimer_ = glm::distance(contentObject->pos, lastPos_) < waitDist ? waitTimer_ + DeltaTime() : 0;
  lastPos_ = contentObject->pos;
  if (waitTimer_ > waitTime) SetItem();
}

void SwipeSelector::Correct() {
  const float target = BlockSize() * LastSelected * inverseValue;
  // The target follows the block size, so it is worked out anew each frame, and the strip moves
  // only once two successive targets agree. The initial float maximum makes the very first pass
  // just record.
  if (std::abs(target - lastCorrectValue_) >= kSettledTarget) {
    lastCorrectValue_ = target;
  } else if (std::abs(Coordinate() - target) > lerpedDist) {
    Coordinate() = Lerp(Coordinate(), target, DeltaTime() * lerpSpeed);
  } else {
    Coordinate() = target;
    // Cleared before the event, so a handler can start a new selection.
    correcting_ = false;
    const auto* entry =
        contentObject->object->Child(LastSelected + kFirstEntry)->Get<SelectorElementEvents>();
    if (eventActivation_ && entry) entry->OnSelect.Invoke();
  }
}

void SwipeSelector::WaitingState(bool waiting) {
  waitForCorrect_ = waiting;
  waitTimer_ = 0;
  lastPos_ = contentObject->pos;
}

void SwipeSelector::SetItem() {
  KeepSpacersInPlace();
  // A strip that was flung past its end comes back to its last entry.
  const int entries = contentObject->object->ChildCount() - kFirstEntry - 1;
  SetItem(std::min(NearestEntry(), entries - 1) + 1, true);
}

void SwipeSelector::SetItem(Object* entry, bool EventActivation) {
  KeepSpacersInPlace();
  LastSelected = entry->SiblingIndex() - kFirstEntry;
  eventActivation_ = EventActivation;
  correcting_ = true;
  waitForCorrect_ = false;
}

void SwipeSelector::SetItem(int itemID, bool EventActivation) {
  KeepSpacersInPlace();
  SetItem(contentObject->object->Child(itemID + 1), EventActivation);
}

ZV_DESCRIBE(SelectorElementEvents, Component) {
  ZV_FIELDS(OnSelect);
}

ZV_ENUM(SwipeSelector::AxisContainer, horizontal, vertical);
ZV_DESCRIBE(SwipeSelector, Component) {
  ZV_FIELDS(axis, contentObject, inverseValue, lerpSpeed, lerpedDist, waitTime, waitDist, minElementSize,
            calculateCD);
  ZV_OPERATIONS(WaitingState, CorrectingOn, CorrectingOFF);
  type.Operation("SetItem", [](SwipeSelector& selector) { selector.SetItem(); });
  type.Operation("SetItem", [](SwipeSelector& selector, Object* entry) { selector.SetItem(entry); });
  type.Operation("SetItem",
                 [](SwipeSelector& selector, int itemID, bool tell) { selector.SetItem(itemID, tell); });
}

}  // namespace zv
