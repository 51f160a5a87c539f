#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/type.hpp"

namespace zv {

/// Described records to JSON text and back. Bad text is logged and reported, never thrown.
class JsonManager {
 public:
  template <class T>
  static std::string ToJson(const T& data) {
    return WriteJson(ToValue(data));
  }

  /// False and a null value for bad text; true and a null value for text that is empty or "null".
  template <class T>
  static bool TryConvertFromJson(std::string_view json, std::optional<T>& value) {
    value.reset();
    return TryRead(json, [&](const Value& document) { value = FromValue<T>(document); });
  }
  /// The same for a record type chosen at run time.
  static bool TryConvertFromJson(std::string_view json, const TypeInfo& type, std::shared_ptr<void>& value);

  /// For callers to whom bad text and no record are the same.
  template <class T>
  static std::optional<T> FromJson(std::string_view json) {
    std::optional<T> value;
    TryConvertFromJson(json, value);
    return value;
  }

 private:
  static bool TryRead(std::string_view json, const std::function<void(const Value&)>& read);
};

}  // namespace zv
