#pragma once

#include "engine/scene/component.hpp"

namespace zv {

enum class LoadMode {
  single,    ///< Replaces every loaded scene.
  additive,  ///< Joins them.
};

/// A scene load that was asked for.
struct SceneLoad {
  float progress = 0;  ///< 0.9 once the scene is read, 1 once it is up.
  bool done = false;
  bool failed = false;
  bool allowActivation = true;  ///< While false, the scene is read but does not come up.
};

/// The loaded scenes, and searches through them. Scene names match ignoring case.
class Scenes {
 public:
  /// The scene comes up at the start of the next frame; loads happen in the order they were asked for.
  /// An unknown scene is logged and changes nothing.
  static void Load(std::string_view name, LoadMode mode = LoadMode::single);
  static void Load(int index, LoadMode mode = LoadMode::single);
  static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name, LoadMode mode = LoadMode::single);
  static bool Exists(std::string_view name);
  static bool IsLoaded(std::string_view name);

  /// The scene that was last loaded alone; new root objects go there.
  static std::string ActiveName();
  /// Every loaded scene, in the order they were loaded: the active one first.
  static std::vector<std::string> LoadedNames();
  /// Its place in the scene order, or -1.
  static int ActiveIndex();
  /// With the scene's name, once its components are created and before they start.
  static Signal<const std::string&>& Loaded();
  /// With the name of the scene that a single load makes the active one, while the scenes that it
  /// replaces are still up, so that their objects can still say goodbye.
  static Signal<const std::string&>& ActiveChanged();

  /// The roots of every scene, kept objects first.
  static std::vector<Object*> Roots();
  /// The first active object at a path such as "Panel/Title", which may begin at any depth.
  static Object* Find(std::string_view path);
  static Object* FindWithTag(std::string_view tag);
  static std::vector<Object*> FindAllWithTag(std::string_view tag);

  /// Every T on an active object. This walks all scenes; see FindInstance for use in every frame.
  template <class T>
  static std::vector<T*> FindAll(bool includeInactive = false) {
    std::vector<T*> found;
    for (const Object* root : Roots()) {
      if (!includeInactive && !root->ActiveInHierarchy()) continue;
      for (T* match : root->GetAllInChildren<T>(includeInactive)) found.push_back(match);
    }
    return found;
  }
  template <class T>
  static T* FindFirst(bool includeInactive = false) {
    const auto found = FindAll<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
  }

  static void NotifyFocus(bool focused);
  static void NotifyPause(bool paused);

  /// Changes whenever a component joins an active object, so a search that failed need not be repeated.
  static std::uint64_t Version();
};

/// The single T of the loaded scenes, remembered until it is destroyed; null when there is none.
/// `static GameManager* Instance() { return FindInstance<GameManager>(); }`
template <class T>
T* FindInstance() {
  struct Cache {
    Ref<T> instance;
    std::uint64_t searchedAt = 0;
  };
  auto& cache = state<Cache>();
  if (!cache.instance && std::exchange(cache.searchedAt, Scenes::Version()) != Scenes::Version()) {
    cache.instance = Scenes::FindFirst<T>();
  }
  return cache.instance;
}

/// Builds a template from a cooked object, such as one from a bundle or a test. Throws DataError.
Object* BuildTemplate(const Value& object);

/// What the content check hears while a document is built.
struct ContentCheck {
  std::function<void(const DataError&)> onError;
  std::function<void(std::string_view kind, const Value& name)> onRequire;
};

/// Builds a scene (`objects:`), an object or a data asset (`type:`) without running it, reports every
/// fault, and throws it away. Other resources are not loaded, only required.
void CheckDocument(const Value& document, const ContentCheck& check);

}  // namespace zv
