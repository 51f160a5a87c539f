#pragma once

#include "engine/core/signal.hpp"
#include "engine/core/type.hpp"

namespace zv {

/// The calls that a scene wires to an event.
class Reactions {
 public:
  using Types = std::span<const std::type_info* const>;

  /// Reads the wiring for an event that passes arguments of these types.
  void Read(const Value& value, Types passed, ReadContext& context);
  void Remap(const RefMap& map);
  /// A reaction that throws is logged and the rest still run.
  void Fire(const Args& passed) const;
  bool Empty() const { return reactions_.empty(); }

 private:
  struct Reaction {
    Ref<Tracked> target;
    const OperationInfo* operation = nullptr;
    std::ptrdiff_t selfOffset = 0;  ///< From the target to the base that declares the operation.
    bool passesArguments = false;
    Args fixed;
  };

  void ReadOne(const Value& call, const Value* argument, Types passed, ReadContext& context);

  std::vector<Reaction> reactions_;
};

/// An event that scenes wire reactions to and code connects to. Clones keep the wiring only.
template <class... A>
class Event : public Signal<A...> {
 public:
  Event() = default;
  Event(const Event& other) : Signal<A...>(), reactions(other.reactions) {}
  Event(Event&&) = default;
  Event& operator=(const Event& other) {
    reactions = other.reactions;
    return *this;
  }
  Event& operator=(Event&&) = default;

  /// The scene's reactions first, then the connected callbacks.
  void Invoke(A... args) const {
    if (!reactions.Empty()) reactions.Fire(Pack(args...));
    this->Emit(args...);
  }

  Reactions reactions;

 private:
  static Args Pack(const A&... args) {
    Args packed;
    (packed.emplace_back(args), ...);
    return packed;
  }
};

template <class... A>
struct Codec<Event<A...>> {
  static void Read(Event<A...>& out, const Value& value, ReadContext& context) {
    out.reactions.Read(value, std::vector<const std::type_info*>{&typeid(A)...}, context);
  }
  static Value Write(const Event<A...>&) { return {}; }
  static void Remap(Event<A...>& target, const RefMap& map) { target.reactions.Remap(map); }
};

}  // namespace zv
