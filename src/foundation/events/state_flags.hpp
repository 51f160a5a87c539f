#pragma once

#include "foundation/events/event_blocks.hpp"

namespace zv {

/// The moment at which a BoolState reacts.
enum class UpdateType { awake, start, loop, onChange, forceCall };

/// Turns a global flag into a scene event at one kind of moment.
struct BoolState {
  UpdateType updateType = UpdateType::awake;
  BoolEventGroup action;

  void Refresh(UpdateType type, bool value) const;
};

/// A scene's reactions to the global flags.
class StatesBasedActionController : public Component {
 public:
  BoolState newUser, connectionProblems, outdatedVersion, onDisconnected;

  void ForceCall() const { RefreshAll(UpdateType::forceCall); }

 private:
  void OnCreate() override { RefreshAll(UpdateType::awake); }
  void OnEnable() override;
  void OnStart() override { RefreshAll(UpdateType::start); }
  void OnFrame() override { RefreshAll(UpdateType::loop); }
  void OnDisable() override;
  void RefreshAll(UpdateType type) const;
};

/// The global flags. Setting one tells every enabled controller, also when its value stays the same.
/// The component is there for scenes to set them through.
class StatesBasedActionManager : public Component {
 public:
  static bool IsNewUser();
  static bool ConnectionProblems();
  static bool OutdatedVersion();
  static bool OnDisconnected();
  static void SetIsNewUser(bool value);
  static void SetConnectionProblems(bool value);
  static void SetOutdatedVersion(bool value);
  static void SetOnDisconnected(bool value);

  static void Subscribe(StatesBasedActionController* controller);
  static void Unsubscribe(StatesBasedActionController* controller);
  static void ForceCall();

 private:
  void OnCreate() override;
};

}  // namespace zv
