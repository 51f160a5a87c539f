#include "foundation/resources/resource_cache.hpp"

#include "engine/core/describe.hpp"
#include "foundation/resources/preloader.hpp"

namespace zv {
namespace {

constexpr const char* kParametersPath = "ResourcesPreloader/ParametersAssetAndroid";

struct CacheState {
  std::shared_ptr<rp_Parameters> params;
  Ref<rp_Controller> controller;
  std::map<std::string, Resource> resources;
  std::map<const Object*, rp_Main::Pool> pools;
};

Resource Cached(const std::string& path) {
  const auto found = rp_Main::PrerloadedObjects().find(path);
  return found == rp_Main::PrerloadedObjects().end() ? Resource() : found->second;
}

rp_Main::Pool* PoolOf(const Object* original) {
  const auto found = rp_Main::ObjectsPulling().find(original);
  return found == rp_Main::ObjectsPulling().end() ? nullptr : &found->second;
}

bool Holds(const rp_Main::Pool* pool, const Object* instance) {
  return pool && std::ranges::find(*pool, instance, &Ref<Object>::Get) != pool->end();
}

bool TakeOutOfPool(const std::string& path, const Object* instance) {
  rp_Main::Pool* pool = PoolOf(Cached(path).As<Object>());
  if (!instance || !Holds(pool, instance)) return false;
  std::erase_if(*pool, [&](const Ref<Object>& member) { return member.Get() == instance; });
  return true;
}

/// An object that leaves its parent stays in that parent's scene, and the pools' is kept across scene loads.
void MoveToActiveScene(Object* instance) {
  Object* steppingStone = Object::Create("Pool");
  instance->SetParent(steppingStone);
  instance->SetParent(nullptr);
  steppingStone->Destroy();
}

Object* FirstFree(const rp_Main::Pool& pool) {
  for (Object* instance : pool) {
    if (instance && !instance->ActiveSelf() && !instance->IsBeingDestroyed()) return instance;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<ResourceRequest> ResourceRequest::Start(const std::string& path,
                                                        std::function<void(const Resource&)> then) {
  auto request = std::make_shared<ResourceRequest>();
  Resources::Prefetch(path, [request, path, then = std::move(then)] {
    request->done = true;
    request->asset = Resource::Load(path);
    if (then) then(request->asset);
  });
  return request;
}

void rp_Main::Init(rp_Controller* controller) {
  auto& cache = state<CacheState>();
  // A restart destroys the controller, and its successor takes over.
  if (!cache.controller || !cache.params) cache.controller = controller;
  if (!cache.params) cache.params = Resources::Load<rp_Parameters>(kParametersPath);
}

const rp_Parameters* rp_Main::Params() {
  return state<CacheState>().params.get();
}

rp_Controller* rp_Main::Controller() {
  return state<CacheState>().controller;
}

std::map<std::string, Resource>& rp_Main::PrerloadedObjects() {
  return state<CacheState>().resources;
}

std::map<const Object*, rp_Main::Pool>& rp_Main::ObjectsPulling() {
  return state<CacheState>().pools;
}

Resource rp_Main::Load(const std::string& path) {
  if (Resource cached = Cached(path)) return cached;
  const Resource resource = Resource::Load(path);
  if (resource) AddNewObject(path, resource);
  return resource;
}

void rp_Main::LoadAsync(const std::string& path, Callback callback) {
  if (const Resource cached = Cached(path)) return callback(cached);
  ResourceRequest::Start(path, [path, callback = std::move(callback)](const Resource& resource) {
    if (!resource) return;
    AddNewObject(path, resource);
    callback(resource);
  });
}

void rp_Main::AddNewObject(const std::string& path, Resource resource) {
  PrerloadedObjects()[path] = std::move(resource);
}

void rp_Main::ResourceRequestChecker(const ResourceRequest& request, TimerBehavior::Id timerId,
                                     const std::string& path, const Callback& callback) {
  if (!request.done || !TimerBehavior::Stop(timerId)) return;
  if (!Cached(path) && request.asset) AddNewObject(path, request.asset);
  callback(Cached(path));
}

void rp_Main::ResourceWaitTimeOut(const std::string& path, const Callback& callback) {
  if (!Cached(path)) callback({});
}

void rp_Main::AddToPool(const Object* original, Object* instance) {
  Pool& pool = ObjectsPulling()[original];
  if (!Holds(&pool, instance)) pool.push_back(instance);
}

Object* rp_Main::Instantiate(const Object* original, Vec3 position, Quat rotation, Object* parent,
                             bool activate) {
  Pool* pool = PoolOf(original);
  Object* instance = pool ? FirstFree(*pool) : nullptr;
  if (instance) {
    parent ? instance->SetParent(parent) : MoveToActiveScene(instance);
  } else {
    instance = InstantiateInactive(original, parent);
    if (pool) pool->push_back(instance);
  }
  instance->SetLocalPosition(parent && position == Vec3(0) ? original->LocalPosition() : position);
  instance->SetLocalRotation(parent && rotation == kNoRotation ? original->LocalRotation() : rotation);
  instance->SetLocalScale(original->LocalScale());
  instance->SetActive(activate);
  return instance;
}

Object* rp_Main::Instantiate(const Object* original, Object* parent, bool activate) {
  return Instantiate(original, Vec3(0), kNoRotation, parent, activate);
}

void rp_Main::Destroy(Object* object) {
  if (!object) return;
  const auto marker = rp_PoolItem::allPool().find(object);
  const bool pooled = marker != rp_PoolItem::allPool().end() &&
                      Holds(PoolOf(Cached(marker->second->path).As<Object>()), object);
  if (!pooled || !Controller()) return object->Destroy();
  object->SetParent(Controller()->object);
  object->SetActive(false);
}

void rp_Main::FullDestroy(const std::string& path, Object* object) {
  if (TakeOutOfPool(path, object)) object->Destroy();
}

void rp_Main::OnInstanceDestroyed(const std::string& path, Object* object) {
  if (!path.empty()) TakeOutOfPool(path, object);
}

ZV_DESCRIBE(rp_Parameters::ResourceClass) {
  type.Field("resource", &rp_Parameters::ResourceClass::resource).Names("resource");
  ZV_FIELDS(OnStart, preloadCount);
}

ZV_DESCRIBE(rp_Parameters) {
  ZV_FIELDS(PreloadResources);
}

}  // namespace zv
