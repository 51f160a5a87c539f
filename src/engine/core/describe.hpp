#pragma once

#include <bit>

#include "engine/core/type.hpp"

// Describes a type once, in its .cpp file and inside namespace zv:
//
//   ZV_DESCRIBE(Door, Component) {              // the base is optional
//     ZV_FIELDS(speed, panel, onToggled);       // read, written, cloned; scenes can also set them
//     ZV_OPERATIONS(Open, Close);               // scenes can call them; static ones too
//     ZV_PROPERTIES(IsOpen);                    // getters
//     ZV_REMOTE_CALLS(RPC_Knock);               // other players can call them
//     type.Field("itemId", &Door::key).Names("item").NotInJson();
//     type.Operation("Close", [](Door& door, bool force) { door.Close(force); });  // an overload
//     type.Property("angle", &Door::Angle, &Door::SetAngle);
//   }
//   ZV_ENUM(Door::Kind, sliding, hinged);
//
// A parameter may be anything with a Codec, std::string_view, or a pointer to an object or component.
namespace zv {
namespace detail {

/// How an argument for a parameter is kept.
template <class T>
struct Stored {
  using Type = T;
};
template <>
struct Stored<std::string_view> {
  using Type = std::string;
};
template <class T>
struct Stored<T*> {
  using Type = Ref<std::remove_const_t<T>>;
};
template <class T>
using StoredAs = typename Stored<std::remove_cvref_t<T>>::Type;

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

/// The other type that an argument for a T may come as.
template <class T>
struct Alternative {
  using Type = std::conditional_t<std::same_as<T, std::string>, const char*, T>;
};
template <class T>
struct Alternative<Ref<T>> {
  using Type = T*;
};

bool IsNumberType(const std::type_info& type);

template <class T>
bool TakesArgument(const std::type_info& type) {
  return std::same_as<T, std::any> || type == typeid(T) || type == typeid(typename Alternative<T>::Type) ||
         (Number<T> && IsNumberType(type));
}

template <class T>
void ConvertArgument([[maybe_unused]] std::any& argument) {
  using Other = typename Alternative<T>::Type;
  if (argument.type() == typeid(T)) return;
  if constexpr (Number<T>) {
    const double number = *ToNumber(argument);
    argument = static_cast<T>(std::is_integral_v<T> ? RoundToInt(std::trunc(number)) : number);
  } else if constexpr (!std::same_as<T, Other>) {
    argument = T(std::any_cast<Other>(argument));
  }
}

template <class T>
T& Unwrap(std::any& argument) {
  if constexpr (std::same_as<T, std::any>) {
    return argument;
  } else {
    return *std::any_cast<T>(&argument);
  }
}

template <class T>
inline constexpr ArgumentKind kArgumentKind{
    typeid(T),
    [](const Value& value, ReadContext& context) {
      T result{};
      Codec<T>::Read(result, value, context);
      return std::any(std::move(result));
    },
    []([[maybe_unused]] std::any& argument, [[maybe_unused]] const RefMap& map) {
      if constexpr (Remappable<T>) Codec<T>::Remap(Unwrap<T>(argument), map);
    },
    TakesArgument<T>, ConvertArgument<T>};

template <class T>
constexpr auto RemapFunction() -> void (*)(void*, const RefMap&) {
  if constexpr (Remappable<T>) {
    return [](void* target, const RefMap& map) { Codec<T>::Remap(*static_cast<T*>(target), map); };
  } else {
    return nullptr;
  }
}

template <class T>
inline constexpr ValueKind kValueKind{
    typeid(T),
    [](void* out, const Value& value, ReadContext& context) {
      Codec<T>::Read(*static_cast<T*>(out), value, context);
    },
    [](const void* in) { return Codec<T>::Write(*static_cast<const T*>(in)); },
    [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
    RemapFunction<T>()};

/// Plain values, which scenes may set and read by name.
template <class T>
concept Settable = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string> ||
    std::same_as<T, Color> || std::same_as<T, Vec2> || std::same_as<T, Vec3>;

/// The untyped half of a description, kept out of the templates so that it is compiled once.
class Description {
 public:
  explicit Description(TypeInfo& info) : info_(info) {}

  /// Further facts about the field just added.
  class FieldOptions {
   public:
    explicit FieldOptions(FieldInfo& field) : field_(field) {}
    /// Content sets it, but JSON neither carries nor sets it.
    FieldOptions NotInJson();
    /// Its text, or each text of its list, names an "item", "template", "sprite", "scene" or "resource".
    FieldOptions Names(const char* kind);

   private:
    FieldInfo& field_;
  };

 protected:
  using Call = std::function<void(void*, std::span<std::any>)>;

  FieldOptions AddField(const char* name, const ValueKind& kind, std::size_t offset);
  void AddFieldAccess(const ArgumentKind& kind, std::any (*get)(void*), void (*set)(void*, std::any&));
  void AddOperation(const char* name, std::initializer_list<const ArgumentKind*> parameters, Call call);
  void AddProperty(const char* name, std::function<std::any(void*)> get);

  TypeInfo& info_;
};

void RegisterEnum(const char* name, const std::type_info& type,
                  std::initializer_list<std::pair<const char*, std::int64_t>> enumerators);

}  // namespace detail

/// Collects the description of T; `type` inside ZV_DESCRIBE.
template <class T>
class Describe : detail::Description {
 public:
  using Self = T;

  template <class... Base>
  static Describe Register(const char* name) {
    TypeInfo& info = RegisterType(name, typeid(T));
    ((info.baseType = &typeid(Base)), ...);
    ((info.toBase = [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); }), ...);
    if constexpr (std::default_initializable<T> && std::derived_from<T, Tracked>) {
      info.makeTracked = []() -> Tracked* { return new T(); };
    } else if constexpr (std::default_initializable<T>) {
      info.makeRecord = [] { return std::shared_ptr<void>(new T()); };
    }
    return Describe(info);
  }

  template <class F, class Owner>
  FieldOptions Field(const char* name, F Owner::*member) {
    const FieldOptions options = AddField(name, detail::kValueKind<F>, OffsetOf<F>(member));
    if constexpr (std::derived_from<T, Tracked> && detail::Settable<F>) {
      AddFieldAccess(detail::kArgumentKind<F>, &GetField<F>, &SetField<F>);
    }
    return options;
  }

  template <class R, class Owner, class... P>
  void Operation(const char* name, R (Owner::*method)(P...)) {
    Add<P...>(name, method, std::index_sequence_for<P...>());
  }
  template <class R, class Owner, class... P>
  void Operation(const char* name, R (Owner::*method)(P...) const) {
    Add<P...>(name, method, std::index_sequence_for<P...>());
  }
  template <class R, class... P>
  void Operation(const char* name, R (*function)(P...)) {
    const auto call = [function](T&, P... arguments) { function(std::forward<P>(arguments)...); };
    Add<P...>(name, call, std::index_sequence_for<P...>());
  }
  /// From a lambda whose first parameter is the instance.
  template <class Lambda>
  requires std::is_class_v<Lambda>
  void Operation(const char* name, Lambda lambda) { AddLambda(name, +lambda); }

  template <class Callable>
  void RemoteCall(const char* name, Callable callable) {
    Operation(name, callable);
    info_.operations.back().remote = true;
  }

  template <class Getter>
  void Property(const char* name, Getter getter) {
    AddProperty(name, [getter]([[maybe_unused]] void* self) -> std::any {
      if constexpr (std::invocable<Getter>) {
        return getter();
      } else {
        return std::invoke(getter, *static_cast<T*>(self));
      }
    });
  }
  template <class Getter, class Setter>
  void Property(const char* name, Getter getter, Setter setter) {
    Property(name, getter);
    Operation(name, setter);
  }

 private:
  explicit Describe(TypeInfo& info) : Description(info) {}

  /// A pointer to a data member is the member's offset, by the ABI of every compiler we build with.
  template <class F>
  static std::size_t OffsetOf(F T::*member) {
    return std::bit_cast<std::size_t>(member);
  }
  template <class F>
  static std::any GetField(void* field) {
    return *static_cast<F*>(field);
  }
  template <class F>
  static void SetField(void* field, std::any& argument) {
    *static_cast<F*>(field) = detail::Unwrap<F>(argument);
  }

  template <class R, class Instance, class... P>
  void AddLambda(const char* name, R (*function)(Instance, P...)) {
    Add<P...>(name, function, std::index_sequence_for<P...>());
  }

  template <class... P, class Callable, std::size_t... I>
  void Add(const char* name, Callable callable, std::index_sequence<I...>) {
    AddOperation(name, {&detail::kArgumentKind<detail::StoredAs<P>>...},
                 [callable](void* self, [[maybe_unused]] std::span<std::any> arguments) {
                   std::invoke(callable, *static_cast<T*>(self),
                               detail::Unwrap<detail::StoredAs<P>>(arguments[I])...);
                 });
  }
};

}  // namespace zv

#define ZV_DESCRIBE(T, ...) ZV_DESCRIBE_AS(ZV_JOIN(DescribeType, __COUNTER__), T, __VA_ARGS__)
#define ZV_FIELDS(...) ZV_FOR_EACH(ZV_MEMBER, Field, __VA_ARGS__) static_assert(true)
#define ZV_OPERATIONS(...) ZV_FOR_EACH(ZV_MEMBER, Operation, __VA_ARGS__) static_assert(true)
#define ZV_PROPERTIES(...) ZV_FOR_EACH(ZV_MEMBER, Property, __VA_ARGS__) static_assert(true)
#define ZV_REMOTE_CALLS(...) ZV_FOR_EACH(ZV_MEMBER, RemoteCall, __VA_ARGS__) static_assert(true)
#define ZV_ENUM(E, ...)                                                     \
  [[maybe_unused]] static const bool ZV_JOIN(kEnumDescribed, __COUNTER__) = \
      (::zv::detail::RegisterEnum(#E, typeid(E), {ZV_FOR_EACH(ZV_ENUMERATOR, E, __VA_ARGS__)}), true)

// The workings of the macros above.
#define ZV_DESCRIBE_AS(function, T, ...)                              \
  static void function(::zv::Describe<T> type);                       \
  [[maybe_unused]] static const bool ZV_JOIN(function, Done) =        \
      (function(::zv::Describe<T>::Register<__VA_ARGS__>(#T)), true); \
  static void function([[maybe_unused]] ::zv::Describe<T> type)
#define ZV_MEMBER(kind, name) type.kind(#name, &decltype(type)::Self::name);
#define ZV_ENUMERATOR(E, name) {#name, static_cast<std::int64_t>(E::name)},
#define ZV_JOIN(a, b) ZV_JOIN_NOW(a, b)
#define ZV_JOIN_NOW(a, b) a##b
#define ZV_FOR_EACH(macro, with, ...) __VA_OPT__(ZV_RESCAN(ZV_EACH(macro, with, __VA_ARGS__)))
#define ZV_EACH(macro, with, first, ...) \
  macro(with, first) __VA_OPT__(ZV_EACH_AGAIN ZV_CALL(macro, with, __VA_ARGS__))
#define ZV_EACH_AGAIN() ZV_EACH
#define ZV_CALL ()
#define ZV_RESCAN(...) ZV_RESCAN16(ZV_RESCAN16(ZV_RESCAN16(ZV_RESCAN16(__VA_ARGS__))))
#define ZV_RESCAN16(...) ZV_RESCAN4(ZV_RESCAN4(ZV_RESCAN4(ZV_RESCAN4(__VA_ARGS__))))
#define ZV_RESCAN4(...) ZV_RESCAN1(ZV_RESCAN1(ZV_RESCAN1(ZV_RESCAN1(__VA_ARGS__))))
#define ZV_RESCAN1(...) __VA_ARGS__
