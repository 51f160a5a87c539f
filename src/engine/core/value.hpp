#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zv {

using Bytes = std::vector<std::uint8_t>;

/// Text or a document that is malformed, or that does not fit what reads it.
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Where a value was written; only the content tool knows it.
struct Origin {
  std::string file;
  int line = 0;
};

/// A document tree: what JSON, cooked content and YAML have in common. Members keep their order.
class Value {
 public:
  using List = std::vector<Value>;
  using Member = std::pair<std::string, Value>;
  using Map = std::vector<Member>;

  Value();
  Value(std::nullptr_t);
  Value(bool value);
  template <std::integral T>
  Value(T value) : Value(Integer{static_cast<std::int64_t>(value)}) {}
  Value(float value);  ///< Stays 32-bit, so that 0.1f is written as 0.1.
  Value(double value);
  Value(const char* text);
  Value(std::string_view text);
  Value(std::string text);
  Value(List items);
  Value(Map members);
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
  bool IsBool() const { return std::holds_alternative<bool>(data_); }
  bool IsInteger() const { return std::holds_alternative<std::int64_t>(data_); }
  bool IsFloat() const { return std::holds_alternative<float>(data_); }
  bool IsNumber() const { return IsInteger() || IsFloat() || std::holds_alternative<double>(data_); }
  bool IsString() const { return std::holds_alternative<std::string>(data_); }
  bool IsList() const { return std::holds_alternative<List>(data_); }
  bool IsMap() const { return std::holds_alternative<Map>(data_); }

  // Each throws DataError when the value is of another kind.
  bool AsBool() const;
  std::int64_t AsInteger() const;
  double AsNumber() const;
  const std::string& AsString() const;
  const List& AsList() const;
  List& AsList();
  const Map& AsMap() const;
  Map& AsMap();

  /// The member of that name; null when there is none or this is no map.
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  /// The member of that name; throws DataError when it is missing.
  const Value& At(std::string_view key) const;
  /// Replaces or appends a member. A null value becomes a map first.
  Value& Set(std::string_view key, Value value);
  void Erase(std::string_view key);

  bool operator==(const Value& other) const;

  std::shared_ptr<const Origin> origin;

 private:
  struct Integer {
    std::int64_t value;
  };
  explicit Value(Integer integer);

  std::variant<std::monostate, bool, std::int64_t, float, double, std::string, List, Map> data_;
};

/// Reads JSON; throws DataError. Blank text reads as null.
Value ParseJson(std::string_view text);
/// Compact JSON: members in order, floats in their shortest form with a decimal point.
std::string WriteJson(const Value& value);

/// Reads the cooked form; throws DataError.
Value ParseCbor(std::span<const std::uint8_t> bytes);
Bytes WriteCbor(const Value& value);

}  // namespace zv
