#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// Fires a scene event `time` milliseconds after it starts, once or again and again.
class ComponentCaller : public Component {
 public:
  Event<> Action;
  float time = 0;
  bool repeat = false;

 private:
  void OnStart() override;
  void OnDestroy() override;

  std::optional<std::int16_t> repeatingTimer_;
};

/// The kept object on which delayed calls wait.
class UpgradedEventsSingltone : public Component {
 public:
  static UpgradedEventsSingltone* Instance();
  /// Runs `action` after `delay` seconds of game time, unless the game restarts first.
  static void CallDelayedAction(float delay, std::function<void()> action);

 private:
  void OnStart() override;
};

/// Measures the time since a stored moment by the device's uptime, which the player can't set.
class TimerController : public Component {
 public:
  void SetLastTime() const;
  void DeleteLastTime() const;
  /// Measures anew; false when no moment is stored.
  bool UpdateTimer();
  Duration GetTimerValue() const { return finalValue_; }
  /// Measures and logs.
  void test();

 private:
  void OnStart() override;

  Duration finalValue_{};
};

}  // namespace zv
