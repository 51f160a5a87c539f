#pragma once

#include <map>

#include "engine/scene/component.hpp"

namespace zv {

/// The listeners of one hub key; each gets the arguments and the key.
using PEvent = Event<Args, std::string>;

/// Notices by key, between modules that don't know each other.
class ges_Main {
 public:
  using Listener = std::function<void(const Args& args, const std::string& key)>;

  /// The listener ends with its owner. One that is added twice runs twice.
  static void AddListener(const std::string& key, const Tracked* owner, Listener action);
  /// Removes every listener that the owner added under the key.
  static void RemoveListener(const std::string& key, const Tracked* owner);
  static void Call(const std::string& key, const Args& args = {});
};

/// Lets a scene raise a key.
class ges_Sender : public Component {
 public:
  void Call(const std::string& key) const { ges_Main::Call(key); }
};

/// Lets a scene react to keys, at once or after a delay.
class ges_Reactor : public Component {
 public:
  /// What one key sets off.
  struct ActionClass {
    std::string name;
    std::vector<PEvent> ActionsQueue;  ///< Run first, in order.
    PEvent Actions;
    float Delay = 0;  ///< Seconds of game time.
  };

  std::vector<ActionClass> Actions;  ///< Emptied when the component starts.

  void CallActions(const Args& args, const std::string& key);

 private:
  void OnStart() override;
  Routine CallAfterDelay(float delay, Args args, std::string key);
  void CallActionsNow(const Args& args, const std::string& key) const;

  std::map<std::string, ActionClass> actionsDic_;
};

}  // namespace zv
