#include "foundation/events/state_flags.hpp"

#include "engine/core/describe.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {
namespace {

/// The flags outlive a restart.
struct Flags {
  bool isNewUser = false;
  bool connectionProblems = false;
  bool outdatedVersion = false;
  bool onDisconnected = false;
  ListenerList<StatesBasedActionController> controllers;
};

void SetFlag(bool Flags::*flag, BoolState StatesBasedActionController::*reaction, bool value) {
  auto& flags = state<Flags>();
  flags.*flag = value;
  flags.controllers.ForEach(
      [&](auto& controller) { (controller.*reaction).Refresh(UpdateType::onChange, value); });
}

}  // namespace

void BoolState::Refresh(UpdateType type, bool value) const {
  if (type == updateType) action.Invoke(value);
}

void StatesBasedActionController::OnEnable() {
  StatesBasedActionManager::Subscribe(this);
}

void StatesBasedActionController::OnDisable() {
  StatesBasedActionManager::Unsubscribe(this);
}

void StatesBasedActionController::RefreshAll(UpdateType type) const {
  const auto& flags = state<Flags>();
  newUser.Refresh(type, flags.isNewUser);
  connectionProblems.Refresh(type, flags.connectionProblems);
  outdatedVersion.Refresh(type, flags.outdatedVersion);
  onDisconnected.Refresh(type, flags.onDisconnected);
}

bool StatesBasedActionManager::IsNewUser() {
  return state<Flags>().isNewUser;
}

bool StatesBasedActionManager::ConnectionProblems() {
  return state<Flags>().connectionProblems;
}

bool StatesBasedActionManager::OutdatedVersion() {
  return state<Flags>().outdatedVersion;
}

bool StatesBasedActionManager::OnDisconnected() {
  return state<Flags>().onDisconnected;
}

void StatesBasedActionManager::SetIsNewUser(bool value) {
  SetFlag(&Flags::isNewUser, &StatesBasedActionController::newUser, value);
}

void StatesBasedActionManager::SetConnectionProblems(bool value) {
  SetFlag(&Flags::connectionProblems, &StatesBasedActionController::connectionProblems, value);
}

void StatesBasedActionManager::SetOutdatedVersion(bool value) {
  SetFlag(&Flags::outdatedVersion, &StatesBasedActionController::outdatedVersion, value);
}

void StatesBasedActionManager::SetOnDisconnected(bool value) {
  SetFlag(&Flags::onDisconnected, &StatesBasedActionController::onDisconnected, value);
}

void StatesBasedActionManager::Subscribe(StatesBasedActionController* controller) {
  auto& controllers = state<Flags>().controllers;
  if (!controllers.Contains(controller)) controllers.Add(controller);
}

void StatesBasedActionManager::Unsubscribe(StatesBasedActionController* controller) {
  state<Flags>().controllers.Remove(controller);
}

void StatesBasedActionManager::ForceCall() {
  state<Flags>().controllers.ForEach([](auto& controller) { controller.ForceCall(); });
}

void StatesBasedActionManager::OnCreate() {
  KeepAcrossScenes::Activate(object);
}

ZV_ENUM(UpdateType, awake, start, loop, onChange, forceCall);

ZV_DESCRIBE(BoolState) {
  ZV_FIELDS(updateType, action);
}

ZV_DESCRIBE(StatesBasedActionController, Component) {
  ZV_FIELDS(newUser, connectionProblems, outdatedVersion, onDisconnected);
  ZV_OPERATIONS(ForceCall);
}

ZV_DESCRIBE(StatesBasedActionManager, Component) {
  ZV_OPERATIONS(ForceCall);
  type.Operation("InstIsNewUser", &StatesBasedActionManager::SetIsNewUser);
  type.Operation("InstConnectionProblems", &StatesBasedActionManager::SetConnectionProblems);
  type.Operation("InstOutdatedVersion", &StatesBasedActionManager::SetOutdatedVersion);
}

}  // namespace zv
