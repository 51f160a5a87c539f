#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace zv {

/// Says whether something still lives: a slot of the App and the generation it had.
class Lifetime {
 public:
  Lifetime() = default;
  bool Alive() const { return slot_ && *slot_ == generation_; }
  bool operator==(const Lifetime&) const = default;

 private:
  friend class Tracked;
  std::uint32_t* slot_ = nullptr;
  std::uint32_t generation_ = 0;
};

/// Base of everything that a Ref can point to and that can own listeners, callbacks and routines.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked();

  Lifetime Life() const { return life_; }

 protected:
  /// From here on every Ref to this reads null.
  void EndLife();

 private:
  class App* app_;
  Lifetime life_;
};

/// Thrown when a null Ref is used. The frame logs it and goes on.
struct NullRefError : std::logic_error {
  using std::logic_error::logic_error;
};
[[noreturn]] void ThrowNullRef(const std::type_info& pointerType);

/// A pointer that reads null once its target is destroyed. T may be an interface of a Tracked class.
/// Like the target, a Ref must not outlive its App.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(U* target) : target_(target), life_(LifeOf(target)) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
      : target_(other.Get()), life_(other.Life()) {}

  T* Get() const { return life_.Alive() ? target_ : nullptr; }
  operator T*() const { return Get(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!life_.Alive()) ThrowNullRef(typeid(T*));
    return target_;
  }
  Lifetime Life() const { return life_; }

 private:
  template <class U>
  static Lifetime LifeOf(U* target) {
    if (!target) return {};
    if constexpr (std::derived_from<U, Tracked>) {
      return static_cast<const Tracked*>(target)->Life();
    } else {
      return dynamic_cast<const Tracked&>(*target).Life();
    }
  }

  T* target_ = nullptr;
  Lifetime life_;
};

/// Wraps a callback so that it does nothing once `owner` is gone: `Send(Bind(this, [this](auto reply)
/// {...}))`.
template <class F>
auto Bind(const Tracked* owner, F callback) {
  return [life = owner->Life(), callback = std::move(callback)](auto&&... args) {
    if (life.Alive()) callback(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace zv
