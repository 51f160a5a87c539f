/*
 * Asks the server for the JSON texts of the listed data assets, registers those that can be read
 * and stores them, so that a launch without a connection can register the stored ones.
 * StartLoading sends the ids with the time of the last save, and TakeReply works through the reply
 * id by id. Both use the one OverrideCache in the shared state, and TakeReply ends by invoking
 * onLoadFinised.
 */
#include "backend/sync/asset_overrides.hpp"

#include "backend/clock/server_clock.hpp"
#include "backend/http/http_client.hpp"
#include "engine/core/describe.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {

ZV_DESCRIBE(ServerStorageLoader::CashedDataContainer) {
  ZV_FIELDS(lastUpdate, data);
}

ZV_DESCRIBE(ServerStorageLoader::DataUpdateSettings) {
  ZV_FIELDS(targetIds, lastDataUpdate);
}

ZV_DESCRIBE(ServerStorageLoader, Component) {
  ZV_FIELDS(storagesToLoad, onLoadFinised);
  ZV_OPERATIONS(StartLoading);
}

namespace {

constexpr const char* kCacheKey = "DBLoaderCash";

/// The cache, read on first use.
struct OverrideCache {
  using Container = ServerStorageLoader::CashedDataContainer;

  OverrideCache() {
    if (!StoredSettings::HasKey(kCacheKey)) return;
    // A stored text that can't be read gives an empty cache, as if nothing had been stored.
    cashedData = JsonManager::FromJson<Container>(StoredSettings::GetString(kCacheKey)).value_or(Container{});
  }

  void Save() {
    cashedData.lastUpdate = ServerTimePinger::GetDateTime();
    StoredSettings::SetString(kCacheKey, JsonManager::ToJson(cashedData));
    StoredSettings::Flush();
  }

  Container cashedData;
};

}  // namespace

std::string DBExtensions::ParseData(std::string_view reply, std::string_view storageId) {
  std::string json;
  for (const std::string& line : Split(WithoutMark(reply), '\n')) {
    // The id is what stands before the first colon; a line without a colon is compared whole. For
    // the id MapsList, the line "MapsList:~{...}" matches and gives what follows its tilde.
    // Several matching lines are joined in their order.
    if (line.substr(0, line.find(':')) != storageId) continue;
    if (const auto pieces = Split(line, '~'); pieces.size() > 1) json += pieces[1];
  }
  return json;
}

bool DBExtensions::TryRegisterStorageData(const std::string& text, const TypeInfo& type, bool isDirty) {
  std::shared_ptr<void> record;
  if (!JsonManager::TryConvertFromJson(text, type, record) || !record) return false;
  auto* asset = static_cast<SortedScriptable*>(type.Cast(record.get(), typeid(SortedScriptable)));
  // The pair shares ownership of the whole record while pointing at its SortedScriptable base, so
  // the record lives as long as that pointer does.
  if (asset) SortedScriptable::RegisterStorage({record, asset}, *type.type, isDirty, false);
  return asset != nullptr;
}

void ServerStorageLoader::OnCreate() {
  KeepAcrossScenes::Activate(object);
}

std::vector<std::string> ServerStorageLoader::StorageIds() const {
  std::vector<std::string> ids;
  for (const std::string& name : storagesToLoad) ids.push_back(Split(name, '.').back());
  return ids;
}

void ServerStorageLoader::StartLoading(bool connectionReached) {
  // An empty reply isn't a null one: TakeReply still goes through the ids, registers the cached
  // texts and reports true. A null reply reports false and registers nothing.
  if (!connectionReached) return TakeReply("");
  const DateTime lastUpdate = state<OverrideCache>().cashedData.lastUpdate;
  hnet_Main::Send(RequestTypes::GetScriptables,
                  Bind(this, [this](const ReplyText& reply) { TakeReply(reply); }),
                  ToValue(DataUpdateSettings{StorageIds(), lastUpdate.ToString("yyyy-MM-dd HH:mm:ss")}));
}

void ServerStorageLoader::TakeReply(const ReplyText& reply) {
  if (!reply) return onLoadFinised.Invoke(false);
  auto& cache = state<OverrideCache>();
  auto& texts = cache.cashedData.data;
  bool changed = false;
  for (const std::string& id : StorageIds()) {
    const TypeInfo* type = FindType(id);
    if (!type || !type->makeRecord) continue;
    // Only a text that reads may take the place of the cached one.
    const std::string fresh = DBExtensions::ParseData(*reply, id);
    if (!fresh.empty() && DBExtensions::TryRegisterStorageData(fresh, *type, true)) {
      // The exchange stores the fresh text and gives back the old one, so a reply that repeats the
      // cache doesn't count as a change. Then nothing is saved, and lastUpdate keeps its value
      // too.
      changed |= std::exchange(texts[id], fresh) != fresh;
    } else if (texts.contains(id)) {
      DBExtensions::TryRegisterStorageData(texts[id], *type, true);
    }
  }
  if (changed) cache.Save();
  onLoadFinised.Invoke(true);
}

}  // namespace zv
