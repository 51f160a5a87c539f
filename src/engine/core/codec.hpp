#pragma once

#include <any>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>

#include "engine/core/date_time.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

// How each C++ type is read from and written to a Value. Specialise Codec to add one.
namespace zv {

/// What a read knows beyond the value: how strict to be, and what names refer to.
class ReadContext {
 public:
  enum class Source {
    json,     ///< From outside: unknown members are ignored, names match in any case, "5" reads as 5.
    content,  ///< Our own: an unknown member is an error.
  };

  explicit ReadContext(Source from = Source::json) : source(from) {}
  virtual ~ReadContext() = default;

  /// Whether a reference of some type can point to this.
  using Accepts = bool (*)(Tracked*);
  /// The object or component that a scene reference names. Only scenes can answer.
  virtual Tracked* Resolve(const Value& reference, Accepts accepts, const std::type_info& wanted);

  /// Says that `name` must exist among the things of a kind ("resource", "template", "sprite", "item").
  void Require(std::string_view kind, const Value& name) const;
  /// Throws DataError, with the value's file and line when it has them.
  [[noreturn]] static void Fail(const Value& at, std::string_view problem);

  const Source source;
  /// Set by the content check.
  std::function<void(std::string_view kind, const Value& name)> onRequire;
  /// When set, a member that can't be read is reported here and the read goes on.
  std::function<void(const DataError&)> onError;
};

/// For cloning: the copy of an object or component, or the same one when it was not copied.
using RefMap = std::function<Tracked*(Tracked*)>;

// Described records and enumerations; see describe.hpp.
void ReadRecord(const std::type_info& type, void* record, const Value& value, ReadContext& context);
Value WriteRecord(const std::type_info& type, const void* record);
void RemapRecord(const std::type_info& type, void* record, const RefMap& map);
std::int64_t ReadEnum(const std::type_info& type, const Value& value, ReadContext& context);
std::int64_t ReadInteger(const Value& value, ReadContext& context, std::int64_t min, std::int64_t max);

/// By default a type is a record described with ZV_DESCRIBE.
/// `Remap` is needed only by types that can hold references.
template <class T>
struct Codec {
  static_assert(std::is_class_v<T>, "This type has no Codec");
  static void Read(T& out, const Value& value, ReadContext& context) {
    ReadRecord(typeid(T), &out, value, context);
  }
  static Value Write(const T& in) { return WriteRecord(typeid(T), &in); }
  static void Remap(T& target, const RefMap& map) { RemapRecord(typeid(T), &target, map); }
};

template <class T>
concept Remappable = requires(T& target, const RefMap& map) {
  Codec<T>::Remap(target, map);
};

#define ZV_DECLARE_CODEC(T)                                             \
  template <>                                                           \
  struct Codec<T> {                                                     \
    static void Read(T& out, const Value& value, ReadContext& context); \
    static Value Write(const T& in);                                    \
  }

ZV_DECLARE_CODEC(bool);
ZV_DECLARE_CODEC(float);
ZV_DECLARE_CODEC(double);
ZV_DECLARE_CODEC(std::string);  // Null reads as empty; use std::optional where null must stay null.
ZV_DECLARE_CODEC(Vec2);         // Vectors read from lists, {x, y, z} or one number for all; write {x, y, z}.
ZV_DECLARE_CODEC(Vec3);
ZV_DECLARE_CODEC(Vec4);
ZV_DECLARE_CODEC(Color);
ZV_DECLARE_CODEC(DateTime);
ZV_DECLARE_CODEC(Value);
ZV_DECLARE_CODEC(std::any);  // Holds bool, int, float, std::string, or Args for a list.

template <std::integral T>
struct Codec<T> {
  static void Read(T& out, const Value& value, ReadContext& context) {
    constexpr auto kMax = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
    out = static_cast<T>(ReadInteger(value, context, std::numeric_limits<T>::min(), kMax));
  }
  static Value Write(T in) { return in; }
};

template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  static void Read(T& out, const Value& value, ReadContext& context) {
    out = static_cast<T>(ReadEnum(typeid(T), value, context));
  }
  static Value Write(T in) { return static_cast<std::int64_t>(in); }
};

/// Null reads as empty.
template <class T>
struct Codec<std::vector<T>> {
  static void Read(std::vector<T>& out, const Value& value, ReadContext& context) {
    out.clear();
    if (value.IsNull()) return;
    out.reserve(value.AsList().size());
    for (const Value& item : value.AsList()) {
      T element{};
      Codec<T>::Read(element, item, context);
      out.push_back(std::move(element));
    }
  }
  static Value Write(const std::vector<T>& in) {
    Value::List items;
    items.reserve(in.size());
    for (const T& element : in) items.push_back(Codec<T>::Write(element));
    return items;
  }
  static void Remap(std::vector<T>& target, const RefMap& map) requires Remappable<T> {
    for (T& element : target) Codec<T>::Remap(element, map);
  }
};

template <class T, class Order>
struct Codec<std::map<std::string, T, Order>> {
  using Map = std::map<std::string, T, Order>;
  static void Read(Map& out, const Value& value, ReadContext& context) {
    out.clear();
    if (value.IsNull()) return;
    for (const auto& [key, item] : value.AsMap()) Codec<T>::Read(out[key], item, context);
  }
  static Value Write(const Map& in) {
    Value::Map members;
    for (const auto& [key, element] : in) members.emplace_back(key, Codec<T>::Write(element));
    return members;
  }
  static void Remap(Map& target, const RefMap& map) requires Remappable<T> {
    for (auto& entry : target) Codec<T>::Remap(entry.second, map);
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(std::optional<T>& out, const Value& value, ReadContext& context) {
    if (value.IsNull()) return out.reset();
    Codec<T>::Read(out.emplace(), value, context);
  }
  static Value Write(const std::optional<T>& in) { return in ? Codec<T>::Write(*in) : Value(); }
  static void Remap(std::optional<T>& target, const RefMap& map) requires Remappable<T> {
    if (target) Codec<T>::Remap(*target, map);
  }
};

/// For records that others hold on to. Copies of the holder share the record.
template <class T>
struct Codec<std::shared_ptr<T>> {
  using Record = std::remove_const_t<T>;
  static void Read(std::shared_ptr<T>& out, const Value& value, ReadContext& context) {
    if (value.IsNull()) return out.reset();
    auto record = std::make_shared<Record>();
    Codec<Record>::Read(*record, value, context);
    out = std::move(record);
  }
  static Value Write(const std::shared_ptr<T>& in) { return in ? Codec<Record>::Write(*in) : Value(); }
};

template <class T>
struct Codec<Ref<T>> {
  static void Read(Ref<T>& out, const Value& value, ReadContext& context) {
    const auto accepts = [](Tracked* target) { return dynamic_cast<T*>(target) != nullptr; };
    out = dynamic_cast<T*>(context.Resolve(value, accepts, typeid(T)));
  }
  static Value Write(const Ref<T>&) { return {}; }
  static void Remap(Ref<T>& target, const RefMap& map) {
    if (target) target = dynamic_cast<T*>(map(dynamic_cast<Tracked*>(target.Get())));
  }
};

/// Reads a T, starting from its defaults. Throws DataError.
template <class T>
T FromValue(const Value& value, ReadContext::Source source = ReadContext::Source::json) {
  ReadContext context(source);
  T result{};
  Codec<T>::Read(result, value, context);
  return result;
}

template <class T>
Value ToValue(const T& in) {
  return Codec<T>::Write(in);
}

}  // namespace zv
