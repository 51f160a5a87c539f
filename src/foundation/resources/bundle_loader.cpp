#include "foundation/resources/bundle_loader.hpp"

#include "engine/core/describe.hpp"
#include "engine/resources/bundle_download.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {
namespace {

using Container = BundlesList::Container;
using LoadCluster = RequestResource::LoadCluster;

constexpr const char* kVersionsKey = "LB_Versions";
constexpr const char* kNoScene = "null";
constexpr double kVersionsTimeOutSeconds = 10;

struct LoaderState {
  LoaderState() {
    if (const auto packaged = Resources::Load<BundlesList>(BundlesList::kPath)) _storage = *packaged;
  }

  BundlesList _storage;
  std::deque<LoadCluster> loadClusters;
  int maxQueue = 0;
  bool stopDowloading = false;
  SyncState syncState = SyncState::begin;
  bool isLoading = false;
  std::map<std::string, std::shared_ptr<Bundle>> loaded_bundles;
  Container localContainer;
  std::optional<Container> serverContainer;
  float localDownloadProggres = 0;
  Ref<PreloadResources> preloader;
};

LoaderState& Loader() {
  return state<LoaderState>();
}

void Report(const std::string& first, const std::string& second, const std::string& error = {}) {
  Log::Info(first + ":" + second);
  if (!error.empty()) Log::Error(error);
}

void Report(const std::string& what, const LoadCluster& request, const std::string& error = {}) {
  Report(what, request.bundle_name + ":" + request.object_name, error);
}

std::optional<Container> ParseContainer(const std::string& json) {
  try {
    const Value document = ParseJson(json);
    if (document.Find("bundles")) return FromValue<Container>(document);
  } catch (const DataError&) {
  }
  return std::nullopt;
}

void StoreVersions() {
  StoredSettings::SetString(kVersionsKey, WriteJson(ToValue(Loader().localContainer)));
  StoredSettings::Flush();
}

void ReadLocalVersions() {
  const auto stored = ParseContainer(StoredSettings::GetString(kVersionsKey));
  if (!stored && StoredSettings::HasKey(kVersionsKey))
    Log::Warning("The stored bundle versions can't be read");
  Container& local = Loader().localContainer = stored.value_or(Container());
  for (const auto& bundle : Loader()._storage.bundles) {
    if (!local.Find(bundle.id)) local.bundles.push_back(bundle);
  }
  StoreVersions();
}

BundlesList::VersionInfo& LocalVersion(const std::string& id) {
  auto& versions = Loader().localContainer.Find(id)->versions;
  if (versions.size() <= RequestResource::platformNum) versions.resize(RequestResource::platformNum + 1);
  return versions[RequestResource::platformNum];
}

int WantedVersion(const std::string& id) {
  const auto* served = Loader().serverContainer ? Loader().serverContainer->Find(id) : nullptr;
  const bool listed = served && served->versions.size() > RequestResource::platformNum;
  return (listed ? served->versions[RequestResource::platformNum] : LocalVersion(id)).version;
}

/// The request leaves the queue first, so that its callback may ask for the same object again.
void AnswerFirst(const Resource& object = {}, const std::string& scene = kNoScene) {
  LoaderState& loader = Loader();
  const LoadCluster request = std::move(loader.loadClusters.front());
  loader.loadClusters.pop_front();
  loader.isLoading = false;
  loader.localDownloadProggres = 0;
  if (loader.loadClusters.empty()) loader.maxQueue = 0;
  Guarded("After a bundle request", [&] { request.object_del(object, scene); });
}

void AnswerWithScene(const LoadCluster& request, const std::string& scenePath) {
  Report("GetSceneSucceed", request);
  const std::string name = Split(scenePath, '/').back();
  if (name.empty()) Report("GetSceneError", request);
  AnswerFirst({}, name.empty() ? kNoScene : name);
}

void AnswerFrom(Bundle& bundle, const LoadCluster& request) {
  if (const auto scenes = bundle.ScenePaths(); !scenes.empty())
    return AnswerWithScene(request, scenes.front());
  Report("GetAssetSucceed", request);
  Resource object;
  try {
    object = bundle.LoadAsset(request.object_name);
  } catch (const std::exception& error) {
    Report("GetAssetError", request, error.what());
  }
  AnswerFirst(object);
}

Routine Download() {
  LoaderState& loader = Loader();
  loader.loadClusters.front().object_version = WantedVersion(loader.loadClusters.front().bundle_name);
  const LoadCluster request = loader.loadClusters.front();
  loader.stopDowloading = false;
  Report("GetBundleBegin", request);

  const BundleDownload download(
      loader._storage.mainURL + RequestResource::platform + ToLower(request.bundle_name),
      request.object_version);
  while (!download.Done() && !loader.stopDowloading) {
    loader.localDownloadProggres = download.Progress();
    co_await NextFrame();
  }
  const std::shared_ptr<Bundle> bundle = download.Result();
  if (std::exchange(loader.stopDowloading, false) || !bundle) {
    Report("GetBundleError", request, download.Error());
    AnswerFirst();
    co_return;
  }
  LocalVersion(request.bundle_name).version = request.object_version;
  LocalVersion(request.bundle_name).size = 0;
  loader.loaded_bundles[request.bundle_name] = bundle;
  if (!bundle->ScenePaths().empty()) Resources::Mount(bundle);
  AnswerFrom(*bundle, request);
  StoreVersions();
  Report("GetBundleSuccess", request);
}

}  // namespace

void RequestResource::Load(const std::string& path, const std::type_info& type, Delegate Del) {
  const Resource packaged = Resource::Load(path);
  if (packaged && (type == typeid(Resource) || packaged.Is(type))) return Del(packaged, kNoScene);

  Log::Info("[ResourcesLoader] <Load> Can't find in Resources. Need to load bundle. [" + path + "]");
  const std::size_t slash = path.rfind('/');
  LoadCluster request{path.substr(0, slash), path.substr(slash + 1), 0, std::move(Del), &type};
  for (LoadCluster& queued : Loader().loadClusters) {
    if (queued.bundle_name != request.bundle_name || queued.object_name != request.object_name) continue;
    queued.object_del = [first = queued.object_del, second = request.object_del](const auto&... answer) {
      Guarded("After a bundle request", [&] { first(answer...); });
      second(answer...);
    };
    return;
  }
  Loader().loadClusters.push_back(std::move(request));
  ++Loader().maxQueue;
}

const std::deque<LoadCluster>& RequestResource::loadClusters() {
  return Loader().loadClusters;
}

int RequestResource::maxQueue() {
  return Loader().maxQueue;
}

void BundleLoadingManager::UseServer(const std::string& url) {
  Loader()._storage.mainURL = url + (url.ends_with('/') ? "bundles/" : "/bundles/");
  Loader()._storage.versionsURL.clear();
}

SyncState BundleLoadingManager::syncState() {
  return Loader().syncState;
}

bool BundleLoadingManager::isLoading() {
  return Loader().isLoading;
}

float BundleLoadingManager::CalculateLoadingProgress() {
  return Loader().localDownloadProggres;
}

void BundleLoadingManager::ForceStop() {
  Loader().stopDowloading = true;
}

Routine BundleLoadingManager::SynchronizeVersions() {
  LoaderState& loader = Loader();
  Report("SynchronizingVersions", "Begin");
  loader.syncState = SyncState::begin;
  ReadLocalVersions();

  WebRequest request{.url = loader._storage.versionsURL, .timeOut = kVersionsTimeOutSeconds};
  if (request.url.empty()) request.url = loader._storage.mainURL + BundlesList::kVersionsFile;
  WebTransfer transfer(std::move(request));
  while (!transfer.Done()) co_await NextFrame();

  const WebReply& reply = transfer.Reply();
  loader.serverContainer = reply.Ok() ? ParseContainer(reply.body) : std::nullopt;
  if (loader.serverContainer) {
    Report("SynchronizingVersions", "Success");
    loader.syncState = SyncState::success;
  } else {
    loader.syncState = SyncState::error;
    Report("SynchronizingVersions", "Error",
           reply.Ok() ? "The bundle versions file can't be read" : reply.error);
  }
  loader.syncState = SyncState::finished;
}

void BundleLoader::OnStart() {
  KeepAcrossScenes::Activate(object);
  StartRoutine(BundleLoadingManager::SynchronizeVersions());
}

void BundleLoader::OnFrame() {
  LoaderState& loader = Loader();
  if (loader.syncState != SyncState::finished || loader.isLoading || loader.loadClusters.empty()) return;
  loader.isLoading = true;
  const LoadCluster request = loader.loadClusters.front();
  if (!loader._storage.BundlesDictinoary().contains(request.bundle_name)) {
    Report("BundleNotInBase", request);
    AnswerFirst();
  } else if (loader.loaded_bundles.contains(request.bundle_name)) {
    AnswerFrom(*loader.loaded_bundles[request.bundle_name], request);
  } else {
    StartRoutine(Download());
  }
}

/// A restart cuts a download short; the next loader begins it again.
void BundleLoader::OnDestroy() {
  Loader().isLoading = false;
  Loader().localDownloadProggres = 0;
}

PreloadResources* PreloadResources::Instance() {
  return Loader().preloader;
}

void PreloadResources::OnCreate() {
  Loader().preloader = this;
}

void PreloadResources::OnStart() {
  for (const std::string& path : ResourcePaths) {
    RequestResource::Load(path, typeid(Resource), [path](const Resource& resource, const std::string&) {
      if (!resource)
        Debugger::Error("<PreloadResources> [ResourceLoaded] Can't load some resource {" + path + "}");
    });
  }
}

ZV_DESCRIBE(BundleLoader, Component) {}

ZV_DESCRIBE(PreloadResources, Component) {
  ZV_FIELDS(ResourcePaths);
}

}  // namespace zv
