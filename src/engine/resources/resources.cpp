/*
 * Finds resources by path and turns them into shared records. A document is looked for in memory
 * first, then in the package, then in the mounted sources in order of mounting. Loaded assets are
 * cached by type and path, so that later loads return the same record. The mutex covers what
 * background threads read, namely the sources and the documents in memory, but not the asset
 * cache.
 */
#include "engine/resources/resources.hpp"

#include <fmt/format.h>

#include <mutex>
#include <set>
#include <typeindex>

#include "engine/core/app.hpp"
#include "engine/core/files.hpp"
#include "engine/core/type.hpp"

namespace zv {
namespace {

constexpr std::string_view kDocumentSuffix = ".cbor";

using Sources = std::vector<std::shared_ptr<const ResourceSource>>;
using Documents = std::map<std::string, std::shared_ptr<const Value>, std::less<>>;

struct ResourceState {
  // Not locked, so Load and Replace belong on one thread. The type is in the key because one path
  // can be loaded as several types, such as a record's own and its base.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;

  std::mutex mutex;  // For the rest, which background loads read.
  Sources sources;
  Documents replaced;
  Documents prefetched;

  // Returns a copy, so that sources are read without holding the lock, and one that is unmounted
  // meanwhile lives until the reading ends.
  Sources MountedSources() {
    const std::lock_guard lock(mutex);
    return sources;
  }

  std::shared_ptr<const Value> InMemory(std::string_view path) {
    const std::lock_guard lock(mutex);
    // Replaced documents come first, so a prefetched copy of the packaged one can't hide them.
    for (const Documents* documents : {&replaced, &prefetched}) {
      if (const auto found = documents->find(path); found != documents->end()) return found->second;
    }
    return nullptr;
  }
};

std::string DocumentFile(std::string_view path) {
  return std::string(path).append(kDocumentSuffix);
}

}  // namespace

std::optional<Bytes> Resources::ReadBytes(std::string_view file) {
  // The path is about to be joined to the content folder, and must not lead out of it.
  if (!IsSafeRelativePath(file)) return std::nullopt;
  if (auto packaged = ReadFile(app().Config().contentDir / file)) return packaged;
  for (const auto& source : state<ResourceState>().MountedSources()) {
    if (auto mounted = source->Read(file)) return mounted;
  }
  return std::nullopt;
}

std::shared_ptr<const Value> Resources::ReadDocument(std::string_view path) {
  if (auto known = state<ResourceState>().InMemory(path)) return known;
  const auto bytes = ReadBytes(DocumentFile(path));
  if (!bytes) return nullptr;
  try {
    return std::make_shared<const Value>(ParseCbor(*bytes));
  } catch (const DataError& error) {
    Log::Error(fmt::format("The resource {} is damaged: {}", path, error.what()));
    return nullptr;
  }
}

// Doesn't parse, so a damaged document exists although ReadDocument returns null for it.
bool Resources::Exists(std::string_view path) {
  return state<ResourceState>().InMemory(path) || ReadBytes(DocumentFile(path));
}

std::vector<std::string> Resources::List(std::string_view folder) {
  namespace fs = std::filesystem;
  // Sorts the paths, and lists one that several places hold only once.
  std::set<std::string> paths;
  const auto consider = [&](fs::path file) {
    // Only direct children pass: for "maps", "maps/A.cbor" gives "maps/A", while "maps/old/B.cbor"
    // is skipped.
    if (file.parent_path() == folder && file.extension() == kDocumentSuffix)
      paths.insert(file.replace_extension());
  };
  // Taking an error code makes a missing folder read as empty instead of throwing, as it may exist
  // only in a bundle.
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(app().Config().contentDir / folder, missing)) {
    consider(folder / entry.path().filename());
  }
  auto& resources = state<ResourceState>();
  // Must come before the lock below: MountedSources takes the same mutex, which can't be locked
  // twice by one thread.
  for (const auto& source : resources.MountedSources()) std::ranges::for_each(source->Files(), consider);
  const std::lock_guard lock(resources.mutex);
  for (const auto& entry : resources.replaced) consider(DocumentFile(entry.first));
  return {paths.begin(), paths.end()};
}

std::shared_ptr<void> Resources::Load(const std::type_info& type, std::string_view path) {
  // The reference stays valid while nested loads add entries to the map. A failed load leaves null
  // here, so the next call tries again.
  std::shared_ptr<void>& cached = CacheEntry(type, path);
  if (!cached) cached = LoadRecord(type, path);
  return cached;
}

void Resources::Prefetch(std::string path, std::function<void()> done) {
  auto& resources = state<ResourceState>();
  // A shared slot that carries the document from the background work to the completion callback.
  auto document = std::make_shared<std::shared_ptr<const Value>>();
  const auto offer = [&resources, path](std::shared_ptr<const Value> offered) {
    const std::lock_guard lock(resources.mutex);
    // Null withdraws the document again, or does nothing if there was none.
    offered ? void(resources.prefetched[path] = std::move(offered)) : void(resources.prefetched.erase(path));
  };
  app().RunInBackground([document, path] { *document = ReadDocument(path); },
                        [document, offer, done = std::move(done)] {
                          // The parsed document is on offer only while `done` runs. What `done`
                          // loads stays in the asset cache, but a later load of anything else from
                          // this path reads the file again.
                          offer(*document);
                          Guarded("After a background load", done);
                          offer(nullptr);
                        });
}

void Resources::Mount(std::shared_ptr<const ResourceSource> source) {
  auto& resources = state<ResourceState>();
  const std::lock_guard lock(resources.mutex);
  resources.sources.push_back(std::move(source));
}

// Assets already loaded from the source stay in the cache.
void Resources::Unmount(const ResourceSource* source) {
  auto& resources = state<ResourceState>();
  const std::lock_guard lock(resources.mutex);
  std::erase_if(resources.sources, [&](const auto& mounted) { return mounted.get() == source; });
}

void Resources::Replace(std::string path, Value document) {
  auto& resources = state<ResourceState>();
  // Drops the path's records of every type, so the next Load reads the new document. Holders of an
  // old record keep it.
  std::erase_if(resources.assets, [&](const auto& entry) { return entry.first.second == path; });
  const std::lock_guard lock(resources.mutex);
  resources.replaced[std::move(path)] = std::make_shared<const Value>(std::move(document));
}

std::shared_ptr<void>& Resources::CacheEntry(const std::type_info& type, std::string_view path) {
  return state<ResourceState>().assets[{type, std::string(path)}];
}

std::shared_ptr<void> Resources::LoadRecord(const std::type_info& type, std::string_view path) {
  const auto document = ReadDocument(path);
  if (!document) return nullptr;
  try {
    ReadContext context(ReadContext::Source::content);
    // The wanted type serves as fallback for a document that names none. One that names a derived
    // type is read as that, and then cast.
    const DataAsset asset = ReadDataAsset(*document, context, &type);
    void* wanted = asset.type->Cast(asset.record.get(), type);
    if (!wanted) throw DataError(fmt::format("it is a {}, not a {}", asset.type->name, ReadableName(type)));
    // Shares ownership of the whole record while pointing at the wanted part of it.
    return {asset.record, wanted};
  } catch (const DataError& error) {
    Log::Error(fmt::format("The resource {} can't be read: {}", path, error.what()));
    return nullptr;
  }
}

// Takes the document by value because "type" is erased from it, which leaves ReadRecord with the
// record's own fields alone.
DataAsset ReadDataAsset(Value document, ReadContext& context, const std::type_info* fallbackType) {
  const TypeInfo* type = nullptr;
  if (fallbackType && !document.Find("type")) {
    type = &TypeOf(*fallbackType);
  } else {
    const Value& name = document.At("type");
    type = FindType(name.AsString());
    if (!type) ReadContext::Fail(name, fmt::format("unknown type '{}'", name.AsString()));
  }
  if (!type->makeRecord) ReadContext::Fail(document, type->name + " is no data asset");
  document.Erase("type");
  DataAsset asset{type, type->makeRecord()};
  ReadRecord(*type->type, asset.record.get(), document, context);
  return asset;
}

}  // namespace zv
