/*
 * Keeps the run-time descriptions of types and uses them to call operations, read properties and
 * translate enumerators by name. RegisterType and the Add functions of Description fill a single
 * registry, which the lookups then read. A member lookup starts at the dynamic type of the object
 * and climbs through its bases, adjusting the instance pointer at each step, so that a member is
 * returned together with the part of the object it applies to.
 */
#include "engine/core/type.hpp"

#include <fmt/format.h>

#include <deque>
#include <unordered_map>

#include "engine/core/describe.hpp"
#include "engine/core/log.hpp"

namespace zv {
namespace {

/// Filled before main begins and constant from then on.
struct Registry {
  // A deque, because growth at its end leaves the elements in place: both maps point to them, and
  // the keys of byName view the names inside them.
  std::deque<TypeInfo> types;
  std::unordered_map<const std::type_info*, const TypeInfo*> byType;
  std::unordered_multimap<std::string_view, const TypeInfo*> byName;
};

Registry& TheRegistry() {
  // Built on first use, so descriptions registered during static initialization find it ready
  // whichever source file is initialized first.
  static Registry registry;
  return registry;
}

std::vector<Bound<OperationInfo>> OperationsOf(Tracked& target, std::string_view name) {
  const TypeInfo* type = FindType(typeid(target));
  // The description of the dynamic type counts from the start of the whole object, which
  // dynamic_cast to void* yields; the Tracked part may lie elsewhere in it.
  return type ? type->FindOperations(dynamic_cast<void*>(&target), name)
              : std::vector<Bound<OperationInfo>>();
}

}  // namespace

bool OperationInfo::Accepts(Args& arguments) const {
  const auto takes = [](const ArgumentKind* kind, const std::any& argument) {
    return kind->takes(argument.type());
  };
  // All arguments are checked before the first is converted, so a refusal leaves them untouched
  // for the next overload that CallByName tries.
  if (!std::ranges::equal(parameters, arguments, takes)) return false;
  for (std::size_t i = 0; i < arguments.size(); ++i) parameters[i]->convert(arguments[i]);
  return true;
}

const TypeInfo* TypeInfo::Base() const {
  return baseType ? &TypeOf(*baseType) : nullptr;
}

void* TypeInfo::Cast(void* self, const std::type_info& to) const {
  if (*type == to) return self;
  // toBase moves the pointer to the base part, whose address can differ under multiple
  // inheritance.
  return baseType ? Base()->Cast(toBase(self), to) : nullptr;
}

void TypeInfo::ForEachField(void* self, const std::function<void(const FieldInfo&, void*)>& visit) const {
  if (baseType) Base()->ForEachField(toBase(self), visit);
  for (const FieldInfo& field : fields) visit(field, static_cast<char*>(self) + field.offset);
}

std::vector<Bound<OperationInfo>> TypeInfo::FindOperations(void* self, std::string_view operationName) const {
  std::vector<Bound<OperationInfo>> found;
  for (const OperationInfo& operation : operations) {
    if (operation.name == operationName) found.push_back({&operation, self});
  }
  if (!baseType) return found;
  // Inherited operations come last, so CallByName prefers the type's own when both take the
  // arguments.
  for (const auto& inherited : Base()->FindOperations(toBase(self), operationName))
    found.push_back(inherited);
  return found;
}

Bound<PropertyInfo> TypeInfo::FindProperty(void* self, std::string_view propertyName) const {
  for (const PropertyInfo& property : properties) {
    if (property.name == propertyName) return {&property, self};
  }
  return baseType ? Base()->FindProperty(toBase(self), propertyName) : Bound<PropertyInfo>();
}

const TypeInfo* FindType(std::string_view name) {
  const auto [first, last] = TheRegistry().byName.equal_range(name);
  if (first == last) return nullptr;
  // RegisterType accepts a name twice; the clash shows only here, when that name is looked up.
  if (std::next(first) != last) throw DataError(fmt::format("two types are called {}", name));
  return first->second;
}

const TypeInfo* FindType(const std::type_info& type) {
  const auto found = TheRegistry().byType.find(&type);
  return found != TheRegistry().byType.end() ? found->second : nullptr;
}

const TypeInfo& TypeOf(const std::type_info& type) {
  const TypeInfo* info = FindType(type);
  if (!info) throw DataError(ReadableName(type) + " has no description");
  return *info;
}

std::vector<const TypeInfo*> AllTypes() {
  std::vector<const TypeInfo*> types;
  for (const TypeInfo& type : TheRegistry().types) types.push_back(&type);
  return types;
}

TypeInfo& RegisterType(std::string_view name, const std::type_info& type) {
  Registry& registry = TheRegistry();
  TypeInfo& info = registry.types.emplace_back();
  info.name = name;
  info.type = &type;
  registry.byType.emplace(&type, &info);
  // The key must view info.name, set above, and not the parameter, whose characters may not last
  // as long as the registry.
  registry.byName.emplace(info.name, &info);
  return info;
}

bool CallByName(Tracked& target, std::string_view operation, Args arguments) {
  for (const auto& [info, self] : OperationsOf(target, operation)) {
    // The conversion changes this function's own copy of the arguments.
    if (!info->Accepts(arguments)) continue;
    info->call(self, arguments);
    return true;
  }
  return false;
}

bool CallRemote(Tracked& target, std::string_view operation, const Value::List& arguments) {
  bool known = false;
  for (const auto& [info, self] : OperationsOf(target, operation)) {
    // Tells a wrong count, which throws below, from a name without a remote operation, which gives
    // false just as an unknown name does.
    known |= info->remote;
    // The count alone picks the overload: the first remote one with as many parameters is called,
    // and later ones aren't tried.
    if (!info->remote || info->parameters.size() != arguments.size()) continue;
    ReadContext context;
    Args read;
    for (std::size_t i = 0; i < arguments.size(); ++i)
      read.push_back(info->parameters[i]->read(arguments[i], context));
    info->call(self, read);
    return true;
  }
  if (known) throw DataError(fmt::format("{} does not take {} arguments", operation, arguments.size()));
  return false;
}

std::any ReadProperty(Tracked& target, std::string_view property) {
  const TypeInfo* type = FindType(typeid(target));
  if (!type) return {};
  const auto [info, self] = type->FindProperty(dynamic_cast<void*>(&target), property);
  return info ? info->get(self) : std::any();
}

std::string EnumName(const std::type_info& type, std::int64_t value) {
  // Where enumerators share a number, the one described first gives the name; a number without a
  // name comes out in decimal.
  for (const auto& [name, number] : TypeOf(type).enumerators) {
    if (number == value) return name;
  }
  return std::to_string(value);
}

std::optional<std::int64_t> EnumValue(const std::type_info& type, std::string_view name) {
  // "top-left" in content is topLeft in code.
  const std::string joined = ReplaceAll(name, "-", "");
  for (const auto& [known, number] : TypeOf(type).enumerators) {
    if (EqualsIgnoringCase(known, joined)) return number;
  }
  return std::nullopt;
}

namespace detail {

bool IsNumberType(const std::type_info& type) {
  return type == typeid(int) || type == typeid(float) || type == typeid(double) ||
         type == typeid(std::int64_t) || type == typeid(unsigned) || type == typeid(std::uint64_t);
}

Description::FieldOptions Description::FieldOptions::NotInJson() {
  field_.inJson = false;
  return *this;
}

Description::FieldOptions Description::FieldOptions::Names(const char* kind) {
  field_.names = kind;
  return *this;
}

Description::FieldOptions Description::AddField(const char* name, const ValueKind& kind, std::size_t offset) {
  return FieldOptions(info_.fields.emplace_back(FieldInfo{.name = name, .kind = &kind, .offset = offset}));
}

void Description::AddFieldAccess(const ArgumentKind& kind, std::any (*get)(void*),
                                 void (*set)(void*, std::any&)) {
  // Takes the field added last, so this must run after its AddField and before the next one.
  const FieldInfo& field = info_.fields.back();
  // Copies the offset, since the reference to the field goes stale once the vector grows.
  const auto at = [offset = field.offset](void* self) { return static_cast<char*>(self) + offset; };
  AddProperty(field.name.c_str(), [=](void* self) { return get(at(self)); });
  // Assignment becomes an operation with the field's name and one parameter: for a field called
  // speed, calling speed with one argument sets it.
  AddOperation(field.name.c_str(), {&kind}, [=](void* self, auto arguments) { set(at(self), arguments[0]); });
}

void Description::AddOperation(const char* name, std::initializer_list<const ArgumentKind*> parameters,
                               Call call) {
  // A setter described after its field takes the place of plain assignment.
  std::erase_if(info_.operations, [&](const OperationInfo& known) {
    // Parameter kinds compare by address. The same name with other parameters stays as an
    // overload, and since only pointers are stored, the kinds must live as long as the
    // description.
    return known.name == name && std::ranges::equal(known.parameters, parameters);
  });
  info_.operations.push_back({name, parameters, std::move(call)});
}

void Description::AddProperty(const char* name, std::function<std::any(void*)> get) {
  // The name alone identifies a property, so the last description given for it replaces the
  // earlier one.
  std::erase_if(info_.properties, [&](const PropertyInfo& known) { return known.name == name; });
  info_.properties.push_back({name, std::move(get)});
}

void RegisterEnum(const char* name, const std::type_info& type,
                  std::initializer_list<std::pair<const char*, std::int64_t>> enumerators) {
  RegisterType(name, type).enumerators.assign(enumerators.begin(), enumerators.end());
}

}  // namespace detail
}  // namespace zv
