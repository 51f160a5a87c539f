/*
 * Finds scenes by name or number, loads them and answers queries about the loaded ones. Each
 * request for an existing scene becomes a PendingLoad in a queue; its document is read at once or
 * in the background. FinishDueLoads takes loads from the front during the sceneLoads phase, and
 * BringUp builds the objects and hands them to the World. The first scene in World::scenes is the
 * active one, so the order of that list matters.
 */
#include "engine/scene/scenes.hpp"

#include <fmt/format.h>

#include <deque>

#include "engine/resources/resources.hpp"
#include "engine/scene/tree_builder.hpp"

namespace zv {
namespace {

// Names both the folder that holds the scenes and the document that lists their order.
constexpr std::string_view kSceneFolder = "scenes";
constexpr float kProgressWhenRead = 0.9f;

/// The scene's resource path, as its file spells it; empty when there is no such scene.
std::string ScenePath(std::string_view name) {
  const std::string wanted = fmt::format("{}/{}", kSceneFolder, name);
  for (std::string& path : Resources::List(kSceneFolder)) {
    if (EqualsIgnoringCase(path, wanted)) return path;
  }
  return {};
}

std::vector<std::string> SceneOrder() {
  // Without that document the order is empty: no number finds a scene, and ActiveIndex returns -1.
  const auto document = Resources::ReadDocument(kSceneFolder);
  return document ? FromValue<std::vector<std::string>>(document->At("order")) : std::vector<std::string>();
}

struct PendingLoad : SceneLoad {
  std::string name;
  LoadMode mode = LoadMode::single;
  bool read = false;
  std::shared_ptr<const Value> document;

  void Read(std::string_view path) {
    document = Resources::ReadDocument(path);
    // Set even when no document was found, so that FinishDueLoads takes the load off the queue and
    // leaves it marked as failed.
    read = true;
    progress = kProgressWhenRead;
  }
};

struct SceneLoads {
  SceneLoads() {
    app().On(Phase::sceneLoads, [this] { FinishDueLoads(); });
  }

  std::shared_ptr<PendingLoad> Request(std::string_view name, LoadMode mode, bool inBackground) {
    auto load = std::make_shared<PendingLoad>();
    const std::string path = ScenePath(name);
    if (path.empty()) {
      Log::Error(fmt::format("There is no scene {}", name));
      // Never queued, but the caller still gets a load to look at, already finished and failed.
      load->done = load->failed = true;
      return load;
    }
    // Cuts off "scenes/", 6 + 1 characters: "scenes/Level1" becomes "Level1", spelled as the file
    // is, not as requested.
    load->name = path.substr(kSceneFolder.size() + 1);
    load->mode = mode;
    // Reading at once doesn't bring the scene up at once; that still waits for the sceneLoads
    // phase.
    inBackground ? Resources::Prefetch(path, [load, path] { load->Read(path); }) : load->Read(path);
    pending.push_back(load);
    return load;
  }

  void FinishDueLoads() {
    // A load asked for by a scene that is coming up waits for the next frame.
    for (auto count = pending.size(); count > 0 && pending[0]->read && pending[0]->allowActivation; --count) {
      const auto load = pending.front();
      pending.pop_front();
      // Counts as failed until BringUp gets past reading, so its early return needs no extra step.
      load->done = load->failed = true;
      if (load->document) BringUp(*load);
    }
  }

  void BringUp(PendingLoad& load) {
    World& world = state<World>();
    // Built aside first, so that a damaged scene leaves the running one as it is.
    std::list<Scene> incoming{Scene{load.name}};
    TreeBuilder builder(incoming.front());
    try {
      for (const Value& object : load.document->At("objects").AsList()) builder.Add(object);
      builder.ReadFields();
    } catch (...) {
      builder.Discard();
      return Log::CurrentException("The scene " + load.name + " can't be read");
    }
    if (load.mode == LoadMode::single) {
      // Sent while the old scenes still stand: listeners get the new name, but ActiveName still
      // gives the old one.
      activeChanged.Emit(load.name);
      for (Scene& scene : world.scenes) world.Clear(scene);
      // Object::Create puts new objects in the front scene, so one made while the scenes were
      // being cleared would end up there. The second pass removes it.
      world.Clear(world.scenes.front());
      world.scenes.clear();
    }
    // After a single load the list is empty and the new scene becomes the active front; otherwise
    // it joins at the end and the active scene stays. Splicing moves the list node, not the Scene,
    // so pointers to it remain valid.
    world.scenes.splice(world.scenes.end(), incoming);
    // The load's state is final before Refresh and the signal, so code that they run sees a
    // finished load.
    load.failed = false;
    load.progress = 1;
    load.document.reset();
    Log::Info("Scene loaded: " + load.name);
    world.Refresh(builder.Roots());
    loaded.Emit(load.name);
  }

  std::deque<std::shared_ptr<PendingLoad>> pending;
  Signal<const std::string&> loaded;
  Signal<const std::string&> activeChanged;
};

std::vector<Object*> ActiveObjects() {
  std::vector<Object*> objects;
  for (const Object* root : Scenes::Roots()) {
    if (root->ActiveInHierarchy()) std::ranges::copy(root->Subtree(false), std::back_inserter(objects));
  }
  return objects;
}

}  // namespace

void Scenes::Load(std::string_view name, LoadMode mode) {
  state<SceneLoads>().Request(name, mode, false);
}

void Scenes::Load(int index, LoadMode mode) {
  const std::vector<std::string> order = SceneOrder();
  // A number out of range is turned into a name that is expected to match no scene, so 7 is
  // reported as "There is no scene number 7".
  Load(index >= 0 && index < std::ssize(order) ? order[index] : fmt::format("number {}", index), mode);
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(std::string_view name, LoadMode mode) {
  return state<SceneLoads>().Request(name, mode, true);
}

bool Scenes::Exists(std::string_view name) {
  return !ScenePath(name).empty();
}

bool Scenes::IsLoaded(std::string_view name) {
  return std::ranges::any_of(state<World>().scenes,
                             [&](const Scene& scene) { return EqualsIgnoringCase(scene.name, name); });
}

std::string Scenes::ActiveName() {
  return state<World>().scenes.front().name;
}

std::vector<std::string> Scenes::LoadedNames() {
  std::vector<std::string> names;
  for (const Scene& scene : state<World>().scenes) names.push_back(scene.name);
  return names;
}

int Scenes::ActiveIndex() {
  const std::vector<std::string> order = SceneOrder();
  // Compares case exactly, unlike ScenePath, so the order must spell names as the files do.
  const auto found = std::ranges::find(order, ActiveName());
  return found != order.end() ? static_cast<int>(found - order.begin()) : -1;
}

Signal<const std::string&>& Scenes::Loaded() {
  return state<SceneLoads>().loaded;
}

Signal<const std::string&>& Scenes::ActiveChanged() {
  return state<SceneLoads>().activeChanged;
}

std::vector<Object*> Scenes::Roots() {
  return state<World>().Roots();
}

Object* Scenes::Find(std::string_view path) {
  const std::vector<std::string> steps = Split(path, '/');
  for (Object* object : ActiveObjects()) {
    if (object->name != steps.back()) continue;
    auto step = steps.rbegin();
    // Climbs from the object and moves to the next step only where a name matches, so levels may
    // be skipped. For "Canvas/Title", an object at Canvas/Panel/Title matches: Title counts, Panel
    // is passed over, Canvas completes the path.
    for (const Object* at = object; at && step != steps.rend(); at = at->Parent()) step += at->name == *step;
    if (step == steps.rend()) return object;
  }
  return nullptr;
}

Object* Scenes::FindWithTag(std::string_view tag) {
  const std::vector<Object*> found = FindAllWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<Object*> Scenes::FindAllWithTag(std::string_view tag) {
  // Keeps the order of ActiveObjects, root by root and depth first, which decides what FindWithTag
  // returns.
  std::vector<Object*> objects = ActiveObjects();
  std::erase_if(objects, [&](const Object* object) { return object->tag != tag; });
  return objects;
}

void Scenes::NotifyFocus(bool focused) {
  state<World>().NotifyFocus(focused);
}

void Scenes::NotifyPause(bool paused) {
  state<World>().NotifyPause(paused);
}

std::uint64_t Scenes::Version() {
  return state<World>().version;
}

}  // namespace zv
