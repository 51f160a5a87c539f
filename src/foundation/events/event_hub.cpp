#include "foundation/events/event_hub.hpp"

#include "engine/core/describe.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {
namespace {

/// A key enters with its first listener and never leaves.
struct Hub {
  std::map<std::string, Signal<const Args&, const std::string&>> events;
};

}  // namespace

void ges_Main::AddListener(const std::string& key, const Tracked* owner, Listener action) {
  state<Hub>().events[key].Connect(owner, std::move(action));
}

void ges_Main::RemoveListener(const std::string& key, const Tracked* owner) {
  auto& events = state<Hub>().events;
  if (const auto event = events.find(key); event != events.end()) event->second.Disconnect(owner);
}

void ges_Main::Call(const std::string& key, const Args& args) {
  const auto& events = state<Hub>().events;
  if (const auto event = events.find(key); event != events.end()) return event->second.Emit(args, key);
  Debugger::Log("<ges_Main> [Call] <color=red>Event with key " + key + " not contains</color>");
}

void ges_Reactor::OnStart() {
  for (ActionClass& entry : std::exchange(Actions, {})) {
    const std::string key = entry.name;
    if (!actionsDic_.try_emplace(key, std::move(entry)).second) {
      Debugger::Warning("<ges_Reactor> [Start] Action with name " + key + " already contains");
      continue;
    }
    ges_Main::AddListener(key, this, std::bind_front(&ges_Reactor::CallActions, this));
  }
}

void ges_Reactor::CallActions(const Args& args, const std::string& key) {
  const auto entry = actionsDic_.find(key);
  if (entry == actionsDic_.end()) return;
  if (entry->second.Delay <= 0) return CallActionsNow(args, key);
  StartRoutine(CallAfterDelay(entry->second.Delay, args, key));
}

Routine ges_Reactor::CallAfterDelay(float delay, Args args, std::string key) {
  while (delay > 0) {
    delay -= DeltaTime();
    co_await NextFrame();
  }
  CallActionsNow(args, key);
}

void ges_Reactor::CallActionsNow(const Args& args, const std::string& key) const {
  const ActionClass& entry = actionsDic_.at(key);
  for (const PEvent& event : entry.ActionsQueue) event.Invoke(args, key);
  entry.Actions.Invoke(args, key);
}

ZV_DESCRIBE(ges_Sender, Component) {
  ZV_OPERATIONS(Call);
}

ZV_DESCRIBE(ges_Reactor::ActionClass) {
  ZV_FIELDS(name, ActionsQueue, Actions, Delay);
}

ZV_DESCRIBE(ges_Reactor, Component) {
  ZV_FIELDS(Actions);
}

}  // namespace zv
