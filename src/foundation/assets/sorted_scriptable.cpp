/*
 * Orders records and keeps one data asset for each type in the App's state. GetStorage returns a
 * loaded asset at once; otherwise it loads one, registers it and merges into it the server's copy
 * that was waiting as dirty. RegisterStorage fills the same registry, so a server copy may arrive
 * before its asset is first asked for.
 */
#include "foundation/assets/sorted_scriptable.hpp"

#include <typeindex>

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"

namespace zv {
namespace {

/// A loaded asset, or while it is dirty the server's copy that waits for it.
struct StorageDataInfo {
  std::shared_ptr<SortedScriptable> data;
  bool isDirty = false;
};

/// One entry a type.
struct Registry {
  std::map<std::type_index, StorageDataInfo> storages;
};

}  // namespace

int SortedScriptable::ItemComparer::Compare(const ISorted& x, const ISorted& y) {
  const int first = x.SortingId(), second = y.SortingId();
  if (first != second) return first < second ? -1 : 1;
  return CompareCulture(x.Name(), y.Name());
}

void SortedScriptable::RegisterStorage(Pointer data, const std::type_info& type, bool isDirty,
                                       bool replaceIfExist) {
  auto& storages = state<Registry>().storages;
  if (data && (replaceIfExist || !storages.contains(type))) storages[type] = {std::move(data), isDirty};
}

SortedScriptable* SortedScriptable::GetStorage(const std::type_info& type, std::string_view path,
                                               Pointer (*load)(std::string_view)) {
  const auto& storages = state<Registry>().storages;
  const auto entry = storages.find(type);
  if (entry != storages.end() && !entry->second.isDirty) return entry->second.data.get();

  // This pointer keeps the server's copy alive when RegisterStorage overwrites its entry. If the
  // load fails, the entry stays as it was and the next call tries again.
  const Pointer remote = entry == storages.end() ? nullptr : entry->second.data;
  const Pointer asset = load(path);
  if (!asset) return nullptr;
  // Registered before the merge, so a GetStorage of this type made during it finds the asset
  // instead of loading another.
  RegisterStorage(asset, type, false, true);
  if (remote)
    Guarded("Merging the server's copy of a data asset", [&] { asset->CompareLocalAndRemoteData(*remote); });
  return asset.get();
}

ZV_DESCRIBE(SortedScriptable) {}

}  // namespace zv
