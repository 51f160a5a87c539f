#pragma once

#include "engine/resources/resources.hpp"
#include "engine/scene/object.hpp"

namespace zv {

/// How a loaded T is held: a template by pointer, an asset shared.
template <class T>
using Loaded = std::conditional_t<std::same_as<T, Object>, Object*, std::shared_ptr<T>>;

/// A loaded template or asset of whatever type, or nothing.
class Resource {
 public:
  Resource() = default;
  Resource(Object* object) : object_(object) {}
  template <class T>
  Resource(std::shared_ptr<T> asset) : asset_(std::move(asset)), type_(&typeid(T)) {}

  /// The packaged template or data asset at `path`.
  static Resource Load(std::string_view path);
  /// Builds a cooked template or data asset. Throws DataError.
  static Resource Build(const Value& document);

  explicit operator bool() const { return object_ || asset_; }

  /// Null when it is no T.
  template <class T>
  Loaded<T> As() const {
    if constexpr (std::same_as<T, Object>) {
      return object_;
    } else {
      auto* match = static_cast<T*>(AssetAs(typeid(T)));
      return match ? std::shared_ptr<T>(asset_, match) : nullptr;
    }
  }
  bool Is(const std::type_info& type) const;

 private:
  void* AssetAs(const std::type_info& type) const;

  Ref<Object> object_;
  std::shared_ptr<void> asset_;
  const std::type_info* type_ = nullptr;
};

}  // namespace zv
