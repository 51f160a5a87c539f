#pragma once

#include <any>
#include <functional>
#include <memory>
#include <span>
#include <typeinfo>

#include "engine/core/codec.hpp"
#include "engine/core/text.hpp"

// What the program knows about described types at run time. describe.hpp fills it in.
namespace zv {

/// One C++ type, with its static type forgotten.
struct ValueKind {
  const std::type_info& type;
  void (*read)(void* out, const Value&, ReadContext&);
  Value (*write)(const void* in);
  void (*copy)(void* to, const void* from);
  void (*remap)(void* target, const RefMap&);  ///< Null when the type holds no references.
};

/// A parameter type: how to get an argument for it from content or from another argument.
struct ArgumentKind {
  const std::type_info& type;
  std::any (*read)(const Value&, ReadContext&);
  void (*remap)(std::any&, const RefMap&);
  /// Numbers convert into each other, literals to texts and pointers to Refs.
  bool (*takes)(const std::type_info& argument);
  /// Turns an argument that it takes into this very type.
  void (*convert)(std::any&);
};

struct FieldInfo {
  std::string name;
  const ValueKind* kind = nullptr;
  std::size_t offset = 0;
  bool inJson = true;
  std::string names;  ///< When not empty, the kind of thing that the field's text must name.
};

/// Something that can be called by name. A settable field or property is one with one parameter.
struct OperationInfo {
  std::string name;
  std::vector<const ArgumentKind*> parameters;
  std::function<void(void* self, std::span<std::any> arguments)> call;
  bool remote = false;  ///< Other players may call it.

  /// Converts the arguments in place; false when their number or types don't fit.
  bool Accepts(Args& arguments) const;
};

struct PropertyInfo {
  std::string name;
  std::function<std::any(void* self)> get;
};

/// A member found on a type or one of its bases, and the part of the instance that it belongs to.
template <class Info>
struct Bound {
  const Info* info = nullptr;
  void* self = nullptr;
};

/// The description of a record, component or enumeration. Immutable once the program runs.
struct TypeInfo {
  std::string name;
  const std::type_info* type = nullptr;
  const std::type_info* baseType = nullptr;
  void* (*toBase)(void*) = nullptr;
  std::shared_ptr<void> (*makeRecord)() = nullptr;  ///< For plain records.
  Tracked* (*makeTracked)() = nullptr;              ///< For components; the caller owns the result.
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<PropertyInfo> properties;
  std::vector<std::pair<std::string, std::int64_t>> enumerators;

  const TypeInfo* Base() const;
  /// `self` as the given base type, or null when it is none of this type's.
  void* Cast(void* self, const std::type_info& to) const;
  /// Every field, those of the bases first.
  void ForEachField(void* self, const std::function<void(const FieldInfo&, void* field)>& visit) const;
  /// Every operation of that name, the type's own first.
  std::vector<Bound<OperationInfo>> FindOperations(void* self, std::string_view operationName) const;
  Bound<PropertyInfo> FindProperty(void* self, std::string_view propertyName) const;
};

const TypeInfo* FindType(std::string_view name);
const TypeInfo* FindType(const std::type_info& type);
/// Throws when the type has no description.
const TypeInfo& TypeOf(const std::type_info& type);
std::vector<const TypeInfo*> AllTypes();
/// Only for ZV_DESCRIBE, before main begins.
TypeInfo& RegisterType(std::string_view name, const std::type_info& type);

/// Calls the first operation of that name that takes these arguments. False when there is none.
bool CallByName(Tracked& target, std::string_view operation, Args arguments = {});
/// The same among the operations described as remote, with arguments from the wire.
/// Throws DataError when the target has such a call and the arguments don't fit it.
bool CallRemote(Tracked& target, std::string_view operation, const Value::List& arguments);
/// A described property or field; empty when there is none.
std::any ReadProperty(Tracked& target, std::string_view property);

std::string EnumName(const std::type_info& type, std::int64_t value);
std::optional<std::int64_t> EnumValue(const std::type_info& type, std::string_view name);

/// The described name of the value, or its number.
template <class E>
std::string EnumName(E value) {
  return EnumName(typeid(E), static_cast<std::int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  const auto value = EnumValue(typeid(E), name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

}  // namespace zv
