#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/codec.hpp"

namespace zv {

/// A place that resources come from besides the package, such as a bundle. Any thread may read it.
class ResourceSource {
 public:
  virtual ~ResourceSource() = default;
  virtual std::optional<Bytes> Read(std::string_view file) const = 0;
  virtual std::vector<std::string> Files() const = 0;
};

/// A type that is not a described record loads itself: `static std::shared_ptr<T> Load(std::string_view)`.
template <class T>
concept SelfLoading = requires(std::string_view path) {
  T::Load(path);
};

/// The packaged resources, by path. Templates come from LoadTemplate, scenes from Scenes.
class Resources {
 public:
  /// A file such as "fonts/Inter-Regular.otf". Any thread of the App may call this and ReadDocument.
  static std::optional<Bytes> ReadBytes(std::string_view file);
  /// A cooked document such as "MapsList". Null when missing, or damaged (which is logged).
  static std::shared_ptr<const Value> ReadDocument(std::string_view path);
  /// Whether there is a document at `path`.
  static bool Exists(std::string_view path);
  /// The paths of the documents directly in a folder, sorted.
  static std::vector<std::string> List(std::string_view folder);

  /// The asset at `path`, loaded once and shared. Null when missing, or unreadable (which is logged).
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    std::shared_ptr<void>& cached = CacheEntry(typeid(T), path);
    if (!cached) cached = LoadCopy<T>(path);
    return std::static_pointer_cast<T>(cached);
  }
  /// The same for a described type that is chosen at run time.
  static std::shared_ptr<void> Load(const std::type_info& type, std::string_view path);
  /// The same, read anew for the caller alone.
  template <class T>
  static std::shared_ptr<T> LoadCopy(std::string_view path) {
    if constexpr (SelfLoading<T>) {
      return T::Load(path);
    } else {
      return std::static_pointer_cast<T>(LoadRecord(typeid(T), path));
    }
  }

  /// Reads the document on another thread, so that loading it in `done` waits for nothing.
  static void Prefetch(std::string path, std::function<void()> done);

  /// Mounted sources are searched after the package, in order.
  static void Mount(std::shared_ptr<const ResourceSource> source);
  static void Unmount(const ResourceSource* source);
  /// Puts a document at `path` in place of any packaged one.
  static void Replace(std::string path, Value document);

 private:
  static std::shared_ptr<void>& CacheEntry(const std::type_info& type, std::string_view path);
  static std::shared_ptr<void> LoadRecord(const std::type_info& type, std::string_view path);
};

/// A record of the type that its document names.
struct DataAsset {
  const struct TypeInfo* type = nullptr;
  std::shared_ptr<void> record;
};

/// Reads `type:` and that type's fields. Throws DataError.
DataAsset ReadDataAsset(Value document, ReadContext& context, const std::type_info* fallbackType = nullptr);

/// A field that refers to an asset: by resource path, loaded on first use, or with the record in place.
/// A type with `static constexpr const char* kAssetKind` is checked as that kind and not as "resource".
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::nullptr_t) {}
  Asset(std::string path) : path_(std::move(path)) {}
  Asset(const char* path) : path_(path) {}
  Asset(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}

  const std::shared_ptr<T>& Shared() const {
    if (!asset_ && !path_.empty() && !std::exchange(tried_, true)) asset_ = Resources::Load<T>(path_);
    return asset_;
  }
  T* Get() const { return Shared().get(); }
  explicit operator bool() const { return Get() != nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!Get()) ThrowNullRef(typeid(T*));
    return asset_.get();
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  mutable std::shared_ptr<T> asset_;
  mutable bool tried_ = false;
};

template <class T>
struct Codec<Asset<T>> {
  static void Read(Asset<T>& out, const Value& value, ReadContext& context) {
    if constexpr (!SelfLoading<T>) {
      if (value.IsMap()) {
        std::shared_ptr<T> record;
        Codec<std::shared_ptr<T>>::Read(record, value, context);
        out = std::move(record);
        return;
      }
    }
    out = value.IsNull() ? std::string() : value.AsString();
    if (out.Path().empty()) return;
    if constexpr (requires { T::kAssetKind; }) {
      context.Require(T::kAssetKind, value);
    } else {
      context.Require("resource", value);
    }
  }
  static Value Write(const Asset<T>& in) { return in.Path(); }
};

}  // namespace zv
