#pragma once

#include <map>

#include "engine/resources/resource.hpp"
#include "foundation/threads/timers.hpp"

namespace zv {

class rp_Controller;

/// The data asset that says what is warmed up at launch.
struct rp_Parameters {
  /// One resource to preload.
  struct ResourceClass {
    std::string resource;
    bool OnStart = false;
    int preloadCount = 0;  ///< Instances of a template to keep in a pool; no pool at 0.
  };

  std::vector<ResourceClass> PreloadResources;
};

/// A background load that can be polled.
struct ResourceRequest {
  bool done = false;
  Resource asset;

  /// `then` hears the result, found or not.
  static std::shared_ptr<ResourceRequest> Start(const std::string& path,
                                                std::function<void(const Resource&)> then = {});
};

/// Packaged resources, each loaded once, and pools of reusable instances of templates.
/// Wrap a callback in Bind when it uses a component.
class rp_Main {
 public:
  using Callback = std::function<void(const Resource&)>;
  /// Active instances are in use, inactive ones are free.
  using Pool = std::vector<Ref<Object>>;

  static void Init(rp_Controller* controller);
  /// Null until Init, and when the package has none.
  static const rp_Parameters* Params();
  static rp_Controller* Controller();
  static std::map<std::string, Resource>& PrerloadedObjects();
  static std::map<const Object*, Pool>& ObjectsPulling();

  static Resource Load(const std::string& path);
  /// T is Object for a template. Null when the resource is missing or no T.
  template <class T>
  static Loaded<T> Load(const std::string& path) {
    return ChangeType<T>(Load(path));
  }
  /// Answers at once from the cache, otherwise in a later frame; never for a resource that is missing.
  static void LoadAsync(const std::string& path, Callback callback);
  template <class T>
  static void LoadAsync(const std::string& path, std::function<void(Loaded<T>)> callback) {
    LoadAsync(path, [callback](const Resource& resource) { callback(ChangeType<T>(resource)); });
  }
  template <class T>
  static Loaded<T> ChangeType(const Resource& value) {
    return value.As<T>();
  }
  static void AddNewObject(const std::string& path, Resource resource);

  /// For a repeating timer: answers once the request is done, if this call is the one that stops the timer.
  static void ResourceRequestChecker(const ResourceRequest& request, TimerBehavior::Id timerId,
                                     const std::string& path, const Callback& callback);
  /// Answers with nothing unless the resource has arrived.
  static void ResourceWaitTimeOut(const std::string& path, const Callback& callback);

  static void AddToPool(const Object* original, Object* instance);
  /// A free instance of the template's pool, or a new one. Under a parent the place is local, and a zero
  /// position or rotation stands for the template's own.
  static Object* Instantiate(const Object* original, Vec3 position, Quat rotation = kNoRotation,
                             Object* parent = nullptr, bool activate = true);
  static Object* Instantiate(const Object* original, Object* parent = nullptr, bool activate = true);
  /// Frees a pooled object that carries an rp_PoolItem, and destroys any other.
  static void Destroy(Object* object);
  /// Takes the object out of the pool of the template at `path` and destroys it.
  static void FullDestroy(const std::string& path, Object* object);
  static void OnInstanceDestroyed(const std::string& path, Object* object);
};

}  // namespace zv
