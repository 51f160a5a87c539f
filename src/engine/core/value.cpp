/*
 * Builds, reads and edits the document tree, in which one variant holds nothing, a scalar, a text,
 * a list or an ordered run of named members. The As readers check the kind before they take the
 * alternative out, and pass a mismatch to ReadContext::Fail along with the value itself. Member
 * access rests on Find, a linear scan, which At, Set and the mutable overloads share.
 */
#include "engine/core/value.hpp"

#include <algorithm>

#include "engine/core/codec.hpp"

namespace zv {

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool value) : data_(value) {}
// Integer is a type of its own so that the integral template has something to delegate to; a plain
// std::int64_t would pick that template again and recurse.
Value::Value(Integer integer) : data_(integer.value) {}
Value::Value(float value) : data_(value) {}
Value::Value(double value) : data_(value) {}
Value::Value(const char* text) : data_(std::string(text)) {}
Value::Value(std::string_view text) : data_(std::string(text)) {}
Value::Value(std::string text) : data_(std::move(text)) {}
Value::Value(List items) : data_(std::move(items)) {}
Value::Value(Map members) : data_(std::move(members)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

bool Value::AsBool() const {
  if (!IsBool()) ReadContext::Fail(*this, "expected true or false");
  return std::get<bool>(data_);
}

std::int64_t Value::AsInteger() const {
  if (!IsInteger()) ReadContext::Fail(*this, "expected a whole number");
  return std::get<std::int64_t>(data_);
}

double Value::AsNumber() const {
  if (!IsNumber()) ReadContext::Fail(*this, "expected a number");
  // Beyond 2^53 a double can't hold each whole number, so large integers may be rounded here.
  if (IsInteger()) return static_cast<double>(AsInteger());
  return IsFloat() ? std::get<float>(data_) : std::get<double>(data_);
}

const std::string& Value::AsString() const {
  if (!IsString()) ReadContext::Fail(*this, "expected a text");
  return std::get<std::string>(data_);
}

const Value::List& Value::AsList() const {
  if (!IsList()) ReadContext::Fail(*this, "expected a list");
  return std::get<List>(data_);
}

Value::List& Value::AsList() {
  // Casting const away is allowed because this overload runs on a non-const value.
  return const_cast<List&>(std::as_const(*this).AsList());
}

const Value::Map& Value::AsMap() const {
  if (!IsMap()) ReadContext::Fail(*this, "expected named members");
  return std::get<Map>(data_);
}

Value::Map& Value::AsMap() {
  return const_cast<Map&>(std::as_const(*this).AsMap());
}

const Value* Value::Find(std::string_view key) const {
  if (!IsMap()) return nullptr;
  for (const auto& [name, member] : AsMap()) {
    if (name == key) return &member;
  }
  return nullptr;
}

Value* Value::Find(std::string_view key) {
  return const_cast<Value*>(std::as_const(*this).Find(key));
}

const Value& Value::At(std::string_view key) const {
  const Value* member = Find(key);
  if (!member) ReadContext::Fail(*this, "'" + std::string(key) + "' is missing");
  return *member;
}

Value& Value::Set(std::string_view key, Value value) {
  // Another kind isn't overwritten: Find gives null for it and AsMap below then fails.
  if (IsNull()) data_ = Map();
  if (Value* member = Find(key)) return *member = std::move(value);
  // The returned reference lasts until members are next added or erased, since they live in a
  // vector.
  return AsMap().emplace_back(key, std::move(value)).second;
}

void Value::Erase(std::string_view key) {
  if (IsMap()) std::erase_if(AsMap(), [&](const Member& member) { return member.first == key; });
}

// The kind counts as well as the content, so 1 and 1.0 differ, and so do maps in another order.
// The origin is left out.
bool Value::operator==(const Value& other) const {
  return data_ == other.data_;
}

}  // namespace zv
