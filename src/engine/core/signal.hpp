#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.hpp"

namespace zv {

/// Callbacks that end with their owners. A fan-out walks a snapshot.
template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  void Connect(const Tracked* owner, Callback callback) {
    std::erase_if(slots_, [](const Slot& slot) { return !slot.owner.Alive(); });
    slots_.push_back({owner->Life(), std::move(callback)});
  }
  void Disconnect(const Tracked* owner) {
    std::erase_if(slots_, [&](const Slot& slot) { return slot.owner == owner->Life(); });
  }
  void DisconnectAll() { slots_.clear(); }
  bool Empty() const { return slots_.empty(); }

  void Emit(Args... args) const {
    for (const Slot& slot : std::vector(slots_)) {
      if (slot.owner.Alive()) slot.callback(args...);
    }
  }

 private:
  struct Slot {
    Lifetime owner;
    Callback callback;
  };
  std::vector<Slot> slots_;
};

/// Listeners of one interface, in order of registration. Destroyed ones drop out by themselves.
template <class Listener>
class ListenerList {
 public:
  /// Adding a listener again moves it to the end.
  void Add(Ref<Listener> listener) {
    Remove(listener);
    listeners_.push_back(listener);
  }
  void Remove(const Listener* listener) {
    std::erase_if(listeners_, [&](const Ref<Listener>& ref) { return !ref || ref.Get() == listener; });
  }
  bool Contains(const Listener* listener) const {
    for (const auto& ref : listeners_) {
      if (ref.Get() == listener) return true;
    }
    return false;
  }
  void Clear() { listeners_.clear(); }

  /// Calls `visit(Listener&)` for those listed now that still live when their turn comes.
  template <class F>
  void ForEach(F&& visit) const {
    for (const auto& ref : std::vector(listeners_)) {
      if (ref) visit(*ref);
    }
  }

 private:
  std::vector<Ref<Listener>> listeners_;
};

}  // namespace zv
