#pragma once

#include <deque>

#include "engine/resources/resource.hpp"
#include "engine/scene/component.hpp"
#include "foundation/resources/bundle_list.hpp"

namespace zv {

/// How far the version list is synchronised with the server's.
enum class SyncState { begin, success, error, finished };

/// Asks for an object that is packaged or else comes in a bundle.
class RequestResource {
 public:
  /// The object or nothing, and the name of the scene that a scene bundle holds, else "null".
  /// Wrap it in Bind when it uses a component.
  using Delegate = std::function<void(const Resource& obj, const std::string& inf)>;

  /// A request that waits for its bundle.
  struct LoadCluster {
    std::string bundle_name;
    std::string object_name;
    int object_version = 0;
    Delegate object_del;
    const std::type_info* objectType = nullptr;
  };

  /// This build's folder on the server, and its place in every list of versions.
  static constexpr const char* platform = "android/";
  static constexpr std::size_t platformNum = 0;

  /// `type` is typeid(Object) for a template and typeid(Resource) for anything. "Maps/Level12" names the
  /// bundle Maps and its object Level12; "Level12" names both. A packaged object is answered at once.
  static void Load(const std::string& path, const std::type_info& type, Delegate Del);

  static const std::deque<LoadCluster>& loadClusters();
  /// The requests queued since the queue was last empty.
  static int maxQueue();
};

/// The state of the downloads.
class BundleLoadingManager {
 public:
  /// Takes bundles from the game's server at that address, whatever the packaged list says.
  static void UseServer(const std::string& url);

  static SyncState syncState();
  static bool isLoading();
  /// Of the running download, from 0 to 1; 0 between downloads.
  static float CalculateLoadingProgress();
  /// The running download ends as failed.
  static void ForceStop();
  static Routine SynchronizeVersions();
};

/// Synchronises the versions, then serves the queued requests one at a time. Kept across scenes.
class BundleLoader : public Component {
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
};

/// Requests its resources when it starts, so that their bundles are there when they are wanted.
class PreloadResources : public Component {
 public:
  std::vector<std::string> ResourcePaths;

  /// The last one that came up.
  static PreloadResources* Instance();

 private:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace zv
