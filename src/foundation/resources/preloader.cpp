#include "foundation/resources/preloader.hpp"

#include <fmt/format.h>

#include "engine/core/describe.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {
namespace {

constexpr float kSlowLoadSeconds = 0.25f;
/// Keeps the progress short of 1 until the warm-up instances are gone.
constexpr float kProgressHeldBack = 0.01f;

struct PreloaderState {
  rp_Controller::States waiting = rp_Controller::States::Ready;
  std::map<const Object*, Ref<rp_PoolItem>> allPool;
  std::map<const Object*, std::vector<Ref<rp_PoolItem>>> rootPool;
};

std::vector<rp_Parameters::ResourceClass> ListedResources() {
  return rp_Main::Params() ? rp_Main::Params()->PreloadResources
                           : std::vector<rp_Parameters::ResourceClass>();
}

Object* InstantiateUnder(Object* parent, const Object* original) {
  return Instantiate(original, parent->Position(), kNoRotation, parent);
}

void FillPool(const Object* original, int size) {
  if (!original || !rp_Main::Controller()) return;
  rp_Main::Pool& pool = rp_Main::ObjectsPulling()[original];
  std::erase_if(pool, [](const Ref<Object>& instance) { return !instance || instance->IsBeingDestroyed(); });
  while (std::ssize(pool) < size) {
    Object* instance = InstantiateUnder(rp_Main::Controller()->object, original);
    pool.push_back(instance);
    instance->SetActive(false);
  }
}

}  // namespace

rp_Controller::States rp_Controller::State() {
  return state<PreloaderState>().waiting;
}

void rp_Controller::OnStart() {
  KeepAcrossScenes::Activate(object);
  rp_Main::Init(this);
  if (preloadOnStart) Preload();
}

void rp_Controller::Preload() {
  rp_Main::Init(this);
  StartRoutine(Loading(ListedResources()));
}

Routine rp_Controller::Loading(std::vector<rp_Parameters::ResourceClass> entries) {
  float done = 0;
  for (const auto& entry : entries) {
    ++done;
    if (!entry.OnStart) continue;
    Request(entry);
    for (float timer = 0; State() == States::Wait; co_await NextFrame()) {
      timer += DeltaTime();
      if (timer <= kSlowLoadSeconds) continue;
      Debugger::Error(fmt::format("<rp_Controller> [Loading] Preloading Too Long. Resource: {} [{}]",
                                  entry.resource, ToText(timer)));
      co_await NextFrame();
    }
    co_await NextFrame();
    ProgressEvents.Invoke(done / static_cast<float>(entries.size()) - kProgressHeldBack);
  }
  co_await NextFrame();
  for (Object* instance : std::exchange(warmUpInstances_, {})) {
    if (instance) instance->Destroy();
  }
  ProgressEvents.Invoke(1);
  co_await NextFrame();
  for (Object* child : std::vector(object->Children())) child->SetActive(false);
  EndEvents.Invoke(true);
}

/// Unlike rp_Main::LoadAsync, this also hears of a resource that is missing.
void rp_Controller::Request(const rp_Parameters::ResourceClass& entry) {
  const auto answer = Bind(this, [this, entry](const Resource&) {
    state<PreloaderState>().waiting = States::Ready;
    WarmUp(rp_Main::Load(entry.resource), entry.preloadCount);
  });
  state<PreloaderState>().waiting = States::Wait;
  try {
    if (rp_Main::PrerloadedObjects().contains(entry.resource)) return answer(Resource());
    ResourceRequest::Start(entry.resource, answer);
  } catch (const std::exception& error) {
    Debugger::Error(fmt::format("<rp_Controller> [Loading] LoadAsync Error: {}", error.what()));
    state<PreloaderState>().waiting = States::Ready;
  }
}

void rp_Controller::WarmUp(const Resource& resource, int preloadCount) {
  if (!resource) return Debugger::Error("<rp_Controller> [Loading] Asset not found.");
  if (const Object* original = resource.As<Object>()) {
    if (preloadCount <= 0) warmUpInstances_.push_back(InstantiateUnder(object, original));
    for (int i = 0; i < preloadCount; ++i) rp_Main::AddToPool(original, InstantiateUnder(object, original));
  } else if (const auto material = resource.As<Material>()) {
    if (!mRenderer) {
      mRenderer = Object::Create("Sphere", object)->Add<MeshRenderer>();
      mRenderer->parts.emplace_back().shape = Shape::Kind::sphere;
    }
    mRenderer->object->SetActive(true);
    mRenderer->SetMaterial(0, material);
  }
}

Routine rp_PoolChecker::Refill() {
  const auto entries = ListedResources();
  float requested = 0;
  for (const auto& entry : entries) {
    if (entry.preloadCount <= 0) continue;
    rp_Main::LoadAsync<Object>(entry.resource,
                               std::bind(FillPool, std::placeholders::_1, entry.preloadCount));
    ProgressEvents.Invoke(++requested / static_cast<float>(entries.size()));
    co_await NextFrame();
  }
  EndEvents.Invoke(true);
}

std::map<const Object*, Ref<rp_PoolItem>>& rp_PoolItem::allPool() {
  return state<PreloaderState>().allPool;
}

std::map<const Object*, std::vector<Ref<rp_PoolItem>>>& rp_PoolItem::rootPool() {
  return state<PreloaderState>().rootPool;
}

void rp_PoolItem::OnStart() {
  allPool()[object] = this;
  if (isRoot) return;
  Object* root = object->Root();
  if (!rootPool().contains(root)) {
    rp_PoolItem* marker = root->Get<rp_PoolItem>();
    if (!marker) marker = root->Add<rp_PoolItem>();
    marker->isRoot = true;
    allPool()[root] = marker;
    rootPool()[root] = {};
  }
  if (isRoot) return;
  rootPool()[root].push_back(this);
  listedUnder_ = root;
}

void rp_PoolItem::OnDestroy() {
  rp_Main::OnInstanceDestroyed(path, object);
  if (isRoot) rootPool().erase(object);
  if (const auto list = rootPool().find(listedUnder_); list != rootPool().end()) {
    std::erase_if(list->second, [this](const Ref<rp_PoolItem>& item) { return !item || item.Get() == this; });
  }
  allPool().erase(object);
}

ZV_DESCRIBE(rp_Controller, Component) {
  type.Field("OnStart", &rp_Controller::preloadOnStart);
  ZV_FIELDS(LiadingList, EndEvents, ProgressEvents, mRenderer);
  ZV_OPERATIONS(Preload);
}

ZV_DESCRIBE(rp_PoolChecker, Component) {
  ZV_FIELDS(EndEvents, ProgressEvents);
}

ZV_DESCRIBE(rp_PoolItem, Component) {
  ZV_FIELDS(path, isRoot);
}

}  // namespace zv
