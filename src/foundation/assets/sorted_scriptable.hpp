#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/resources/resources.hpp"

namespace zv {

/// A record that lists put in order: by number, then by name.
class ISorted {
 public:
  virtual ~ISorted() = default;
  virtual int SortingId() const = 0;
  virtual std::string Name() const = 0;
};

/// Base of the data assets, and the registry that loads each once and merges the server's copy into it.
class SortedScriptable {
 public:
  /// The order of ISorted records, or of pointers to them.
  struct ItemComparer {
    static int Compare(const ISorted& x, const ISorted& y);

    bool operator()(const ISorted& x, const ISorted& y) const { return Compare(x, y) < 0; }
    template <class Pointer>
    requires(!std::derived_from<Pointer, ISorted>) bool operator()(const Pointer& x, const Pointer& y) const {
      return Compare(*x, *y) < 0;
    }
  };

  virtual ~SortedScriptable() = default;

  /// Merges the server's copy, which is of this very type, into this asset. By default it is ignored.
  virtual void CompareLocalAndRemoteData(const SortedScriptable& /*remote*/) {}
  /// Puts the asset's own lists in order.
  virtual void Sort() {}

  /// The asset of type T, which lives as long as the App; null when the package has none at `path`.
  template <class T>
  static T* GetStorage(std::string_view path) {
    const auto load = [](std::string_view from) -> Pointer { return Resources::LoadCopy<T>(from); };
    return static_cast<T*>(GetStorage(typeid(T), path, load));
  }

  /// Registers an asset, or with `isDirty` a server copy that waits for the first GetStorage of its type.
  static void RegisterStorage(std::shared_ptr<SortedScriptable> data, const std::type_info& type,
                              bool isDirty, bool replaceIfExist);

 protected:
  template <class Item>
  static void SortItems(std::vector<Item>& items) {
    std::stable_sort(items.begin(), items.end(), ItemComparer());
  }

 private:
  using Pointer = std::shared_ptr<SortedScriptable>;
  static SortedScriptable* GetStorage(const std::type_info& type, std::string_view path,
                                      Pointer (*load)(std::string_view));
};

}  // namespace zv
