/*
 * Offers three ways to deal with time: a component that fires its event from a device-clock timer,
 * delayed calls that wait as routines on a kept object, and a stopwatch whose start is stored. The
 * kept objects register with KeepAcrossScenes, so they last through scene loads until it clears
 * them.
 */
#include "foundation/threads/delayed_calls.hpp"

#include <fmt/core.h>

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "foundation/threads/timers.hpp"

namespace zv {
namespace {

constexpr std::string_view kLastTimeKey = "LastSTime";

Routine RunAfter(float delay, std::function<void()> action) {
  co_await Wait(delay);
  action();
}

/// Milliseconds since the device started. The count is 31 bits wide, so it starts anew after 24 days.
int TickCount() {
  return static_cast<int>(std::llround(app().DeviceClock().Seconds() * 1000) & INT32_MAX);
}

}  // namespace

void ComponentCaller::OnStart() {
  const auto call = Bind(this, [this] { Action.Invoke(); });
  // A single call has no id by which to stop it, so Bind alone ties it to this component.
  if (!repeat) return TimerBehavior::After(time, call);
  repeatingTimer_ = TimerBehavior::Repeat(time, call);
}

void ComponentCaller::OnDestroy() {
  // Empty when the timer fires once or OnStart never ran.
  if (repeatingTimer_) TimerBehavior::Stop(*repeatingTimer_);
}

UpgradedEventsSingltone* UpgradedEventsSingltone::Instance() {
  return FindInstance<UpgradedEventsSingltone>();
}

void UpgradedEventsSingltone::CallDelayedAction(float delay, std::function<void()> action) {
  auto* instance = Instance();
  // The holder is made on the first delayed call; later calls find it and share it.
  if (!instance) instance = Object::Create("DelayedCalls")->Add<UpgradedEventsSingltone>();
  instance->StartRoutine(RunAfter(delay, std::move(action)));
}

void UpgradedEventsSingltone::OnStart() {
  KeepAcrossScenes::Activate(object);
}

void TimerController::OnStart() {
  KeepAcrossScenes::Activate(object);
}

void TimerController::SetLastTime() const {
  StoredSettings::SetInt(kLastTimeKey, TickCount());
  StoredSettings::Flush();
}

void TimerController::DeleteLastTime() const {
  StoredSettings::DeleteKey(kLastTimeKey);
  StoredSettings::Flush();
}

bool TimerController::UpdateTimer() {
  // On false the last measured value stays as it was.
  if (!StoredSettings::HasKey(kLastTimeKey)) return false;
  const std::chrono::milliseconds current(TickCount());
  const std::chrono::milliseconds last(StoredSettings::GetInt(kLastTimeKey));
  const bool deviceRestarted = last > current;
  // A stored moment ahead of the count means that the count began anew, so only the time since
  // then is known. Stored 5000 and now 65000 give 60 seconds; stored 500000 and now 20000 give 20
  // seconds.
  finalValue_ = deviceRestarted ? current : current - last;
  return true;
}

void TimerController::test() {
  UpdateTimer();
  // 3725 seconds are logged as 01:02:05.0000000.
  const std::chrono::hh_mm_ss time(finalValue_);
  Log::Info(fmt::format("{:02}:{:02}:{:02}.{:07}", time.hours().count(), time.minutes().count(),
                        time.seconds().count(), time.subseconds().count()));
}

ZV_DESCRIBE(ComponentCaller, Component) {
  ZV_FIELDS(Action, time, repeat);
}

ZV_DESCRIBE(UpgradedEventsSingltone, Component) {}

ZV_DESCRIBE(TimerController, Component) {
  ZV_OPERATIONS(SetLastTime, DeleteLastTime, UpdateTimer, test);
}

}  // namespace zv
