/*
 * Moves named values between a normal and a slow-motion level and ends slow motion when its time
 * is up. Other code reads a value through TryGetParameter, while OnFrame does the blending and
 * counts down the timer. Switching goes through SetActivated, which marks the values as needing a
 * blend; they are left alone again once all have arrived.
 */
#include "gameplay/player/movement/slow_motion.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"

namespace zv {
namespace {

constexpr float kSnapDistance = 0.1f;

struct CurrentManager {
  Ref<SlowMotionManager> manager;
};

const SlowMotionParametrs& Storage() {
  const auto* storage = SortedScriptable::GetStorage<SlowMotionParametrs>("SlowMotionParametrs");
  // A missing asset throws, so callers can use the reference without a check.
  if (!storage) throw DataError("The data asset SlowMotionParametrs is missing");
  return *storage;
}

}  // namespace

ZV_DESCRIBE(SlowMotionParameter) {
  ZV_FIELDS(id, referenceValue, slowMotionValue, lerpCoef, CurrentValue);
}
ZV_DESCRIBE(SlowMotionParametrs, SortedScriptable) {
  ZV_FIELDS(parameters, activatedDuration);
}
ZV_DESCRIBE(SlowMotionManager, Component) {
  ZV_FIELDS(keyToggles, onActivate, onDurationProgressUpdate);
  type.Property("Activated", &SlowMotionManager::Activated, &SlowMotionManager::SetActivated);
}

// The cast is unchecked: the caller must pass a SlowMotionParametrs, whose contents replace this
// one's entirely.
void SlowMotionParametrs::CompareLocalAndRemoteData(const SortedScriptable& remote) {
  *this = static_cast<const SlowMotionParametrs&>(remote);
}

bool SlowMotionParameter::Blend(bool activated, float dt) {
  const float target = activated ? slowMotionValue : referenceValue;
  CurrentValue = Lerp(CurrentValue, target, dt * lerpCoef);
  // Each step covers only part of the remaining way, so the value is snapped to its target within
  // 0.1 and the blend can end.
  const bool reached = std::abs(CurrentValue - target) < kSnapDistance;
  if (reached) CurrentValue = target;
  return reached;
}

SlowMotionManager* SlowMotionManager::Instance() {
  return state<CurrentManager>().manager;
}

SlowMotionManager::ParameterMap* SlowMotionManager::Parameters() {
  SlowMotionManager* manager = Instance();
  if (!manager) return nullptr;
  if (!manager->parameters_) {
    ParameterMap& map = manager->parameters_.emplace();
    // The map holds copies, so blending does not alter the asset.
    for (const SlowMotionParameter& parameter : Storage().parameters) map.emplace(parameter.id, parameter);
  }
  return &*manager->parameters_;
}

float SlowMotionManager::TryGetParameter(std::string_view id, float normal) {
  ParameterMap* parameters = Parameters();
  if (!parameters) return normal;
  const auto found = parameters->find(id);
  if (found == parameters->end()) return normal;
  // The caller's normal value becomes the level that this parameter blends back to.
  found->second.referenceValue = normal;
  return found->second.CurrentValue;
}

void SlowMotionManager::SetActivated(bool activated) {
  // Setting the same state again changes nothing, so it neither restarts the timer nor calls the
  // listeners.
  if (std::exchange(activated_, activated) == activated) return;
  if (activated) activationTimer_ = Storage().activatedDuration;
  isDirty_ = true;
  onActivate.Invoke(activated);
}

void SlowMotionManager::OnCreate() {
  state<CurrentManager>().manager = this;
}

void SlowMotionManager::OnFrame() {
  const float dt = app().time.unscaledDelta;
  if (keyToggles && Input::Pressed(Key::r)) SetActivated(!activated_);
  if (std::exchange(isDirty_, false)) {
    // The operator does not short-circuit, so every parameter blends in this frame even after one
    // has reported unfinished.
    for (auto& [id, parameter] : *Parameters()) isDirty_ |= !parameter.Blend(activated_, dt);
  }
  if (!activated_) return;
  activationTimer_ -= dt;
  if (activationTimer_ < 0) SetActivated(false);
  const float duration = Storage().activatedDuration;
  // With a duration of 5 and 2 seconds left, the progress is 0.6. A duration of 0 reports 1 and
  // avoids the division.
  onDurationProgressUpdate.Invoke(duration > 0 ? (duration - activationTimer_) / duration : 1);
}

}  // namespace zv
