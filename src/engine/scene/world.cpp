/*
 * Takes components from OnCreate to OnDestroy and calls them in every step and frame. Refresh
 * works out which objects became active or inactive and tells their components; those that go live
 * are subscribed and wait for OnStart. Tell, called in the app's phases, starts the waiting ones,
 * drops stale subscribers and calls the rest by order. DestroyLater only queues its target until
 * the destruction phase. Notices may change the world while it is being walked, which is why
 * several loops run over batches, copies or indexes.
 */
#include "engine/scene/world.hpp"

#include "engine/core/describe.hpp"

namespace zv {
namespace {

constexpr int kQuitNoticeStage = 0;
constexpr int kSceneEndStage = 1;

// An exception from one component is logged with its type and path, and the others still get their
// notice.
template <class F>
void Notify(Component& component, F&& notice) {
  try {
    std::invoke(notice, component);
  } catch (...) {
    Log::CurrentException(ReadableName(typeid(component)) + " on " + component.object->Path());
  }
}

// The sort is stable, so entries of equal order keep the sequence in which they were listed.
template <class Entry>
void SortByOrder(std::vector<Entry>& entries) {
  if (!std::ranges::is_sorted(entries, {}, &Entry::order))
    std::ranges::stable_sort(entries, {}, &Entry::order);
}

}  // namespace

World::World() {
  App& game = app();
  game.On(Phase::physicsStep, [this] { Tell(kPhysicsStepNotice, &Component::OnPhysicsStep); });
  game.On(Phase::frame, [this] { Tell(kFrameNotice, &Component::OnFrame); });
  game.On(Phase::lateFrame, [this] { Tell(kLateFrameNotice, &Component::OnLateFrame); });
  game.On(Phase::destruction, [this] { DestroyDoomed(); });
  game.OnShutdown(kQuitNoticeStage, [this] { TellAll(&Component::OnQuit); });
  game.OnShutdown(kSceneEndStage, [this] {
    for (Scene& scene : scenes) Clear(scene);
    Clear(kept);
    // Notices from the kept objects may have made new roots in the active scene.
    Clear(scenes.front());
    // Last, because notices from the objects above may still copy a template.
    Clear(templates);
  });
}

Object* World::NewObject(Object* parent, Scene* scene) {
  std::unique_ptr<Object> owned(new Object());
  Object* object = owned.get();
  objects_.emplace(object, std::move(owned));
  Link(*object, parent, scene);
  return object;
}

void World::Link(Object& object, Object* parent, Scene* scene) {
  // A new object has neither, and SiblingsOf would follow a null scene.
  if (object.parent_ || object.scene_) std::erase(SiblingsOf(object), &object);
  object.parent_ = parent;
  // Only a root stores its scene. Moving a tree thus changes one object, and SceneOf climbs to the
  // root for the answer.
  object.scene_ = parent ? nullptr : scene;
  SiblingsOf(object).push_back(&object);
  object.MarkMoved();
}

std::vector<Object*>& World::SiblingsOf(const Object& object) {
  return object.parent_ ? object.parent_->children_ : object.scene_->roots;
}

Scene* World::SceneOf(const Object& object) {
  return object.parent_ ? SceneOf(*object.parent_) : object.scene_;
}

void World::UpdateActive(Object& object, bool parentActive, std::vector<Subscriber>& changed) {
  const bool active = parentActive && object.activeSelf_;
  // An unchanged state ends the walk, as nothing below can change through it: a child that is
  // switched off under a parent that comes up keeps its whole branch out of `changed`.
  if (std::exchange(object.activeInHierarchy_, active) == active) return;
  for (const auto& component : object.components_) changed.push_back({component.get(), component->Order()});
  for (Object* child : object.children_) UpdateActive(*child, active, changed);
}

void World::Refresh(const std::vector<Object*>& trees) {
  std::vector<Subscriber> changed;
  for (Object* tree : trees) {
    // Roots in `templates` count as having an inactive parent, so templates never come up,
    // whatever their own flag says.
    UpdateActive(*tree, tree->parent_ ? tree->parent_->activeInHierarchy_ : tree->scene_ != &templates,
                 changed);
  }
  if (changed.empty()) return;
  // Raised before the notices, so that a FindInstance inside OnCreate searches again.
  ++version;
  SortByOrder(changed);
  // Two passes, so that an OnEnable can count on the OnCreate of the other components in this
  // batch, whatever their order.
  for (const Subscriber& entry : changed) Create(*entry.component);
  for (const Subscriber& entry : changed) Refresh(*entry.component);
}

void World::Create(Component& component) {
  // Checked again here because an earlier notice may have switched the object off. A disabled
  // component gets its OnCreate too, as enabled_ plays no part.
  if (component.object_->activeInHierarchy_ && !std::exchange(component.created_, true)) {
    Notify(component, &Component::OnCreate);
  }
}

void World::Refresh(Component& component) {
  Create(component);
  const bool active = component.object_->activeInHierarchy_;
  const bool live = active && component.enabled_;
  // live_ changes before the notice, so an OnEnable that disables its own component gets the
  // matching OnDisable from a nested Refresh.
  if (std::exchange(component.live_, live) != live) {
    if (live) Subscribe(component);
    Notify(component, live ? &Component::OnEnable : &Component::OnDisable);
  }
  // Read anew, since the notice may have changed it. Disabling only the component does not stop
  // its routines here.
  if (!component.object_->activeInHierarchy_ && std::exchange(component.hasRoutines_, false)) {
    component.StopRoutines();
  }
}

void World::Subscribe(Component& component) {
  const Subscriber entry{&component, component.Order()};
  if (!component.started_) waitingToStart_.push_back(entry);
  for (int notice = 0; notice < kNoticeCount; ++notice) {
    // One bit for each notice: with listed 0b010 and ignored 0b100 only notice 0 is added. The
    // listed bit prevents a second entry when a component is disabled and enabled again before
    // Tell has dropped the first.
    if ((component.listedNotices_ | component.ignoredNotices_) & 1 << notice) continue;
    component.listedNotices_ |= 1 << notice;
    subscribers_[notice].list.push_back(entry);
    subscribers_[notice].sorted = false;
  }
}

void World::StartPending() {
  // An OnStart may enable more components, which are started in this same call. One that is no
  // longer live leaves the queue, and Subscribe adds it again when it returns.
  while (!waitingToStart_.empty()) {
    std::vector<Subscriber> batch = std::exchange(waitingToStart_, {});
    SortByOrder(batch);
    for (const Subscriber& entry : batch) {
      Component* component = entry.component;
      if (component && component->live_ && !std::exchange(component->started_, true)) {
        Notify(*component, &Component::OnStart);
      }
    }
  }
}

void World::Tell(Notice notice, void (Component::*hear)()) {
  StartPending();
  auto& [list, sorted] = subscribers_[notice];
  std::erase_if(list, [notice](const Subscriber& entry) {
    Component* component = entry.component;
    if (component && component->live_ && !(component->ignoredNotices_ & 1 << notice)) return false;
    // Clearing the bit lets Subscribe list the component again once it goes live.
    if (component) component->listedNotices_ &= ~(1 << notice);
    return true;
  });
  // Set before the calls, so that a component subscribed during them can mark the list unsorted
  // for the next time.
  if (!std::exchange(sorted, true)) SortByOrder(list);
  // By index, and only those listed now: a component may enable others.
  for (std::size_t i = 0, count = list.size(); i < count; ++i) {
    Component* component = list[i].component;
    if (component && component->live_ && component->started_) Notify(*component, hear);
  }
}

std::vector<Object*> World::Roots() const {
  std::vector<Object*> roots = kept.roots;
  for (const Scene& scene : scenes) roots.insert(roots.end(), scene.roots.begin(), scene.roots.end());
  return roots;
}

void World::TellAll(const std::function<void(Component&)>& tell) {
  for (const Object* root : Roots()) {
    for (Component* component : root->GetAllInChildren<Component>()) {
      if (component->created_) Notify(*component, tell);
    }
  }
}

void World::NotifyFocus(bool focused) {
  TellAll([&](Component& component) { component.OnFocus(focused); });
}

void World::NotifyPause(bool paused) {
  TellAll([&](Component& component) { component.OnPause(paused); });
}

void World::Retire(Component& component) {
  // Cleared first, so that a Refresh from within OnDisable doesn't make the component live again.
  component.enabled_ = false;
  if (std::exchange(component.live_, false)) Notify(component, &Component::OnDisable);
  // A component that never had its OnCreate gets no OnDestroy.
  if (std::exchange(component.created_, false)) Notify(component, &Component::OnDestroy);
  // Nothing that the notices did may bring it up again.
  component.created_ = true;
}

void World::DestroyNow(Object& object) {
  object.doomed_ = true;
  const std::vector<Component*> components = object.GetAllInChildren<Component>(true);
  // The whole tree is disabled before the first OnDestroy. Retire repeats the step for a component
  // that a notice has enabled again in between.
  for (Component* component : components) {
    component->enabled_ = false;
    if (std::exchange(component->live_, false)) Notify(*component, &Component::OnDisable);
  }
  for (Component* component : components) Retire(*component);

  // Taken anew: the notices may have moved children in or out.
  const std::vector<Object*> tree = object.Subtree();
  std::erase(SiblingsOf(object), &object);
  // Every life ends before the first object is freed. Subscriber lists are left alone, as Tell
  // drops entries whose Ref is null.
  for (Object* node : tree) {
    node->EndLife();
    for (const auto& component : node->components_) component->EndLife();
  }
  for (const Object* node : tree) objects_.erase(node);
}

// Takes the first root each time, because DestroyNow edits the list and its notices may add roots,
// which are destroyed too.
void World::Clear(Scene& scene) {
  while (!scene.roots.empty()) DestroyNow(*scene.roots.front());
}

void World::DestroyDoomed() {
  while (!doomed_.empty()) {
    // The queue is swapped out since notices may doom more, which the outer loop picks up. A
    // target that died earlier, say with its parent, is null and matches neither branch.
    for (const Ref<Tracked>& target : std::exchange(doomed_, {})) {
      if (auto* object = dynamic_cast<Object*>(target.Get())) {
        DestroyNow(*object);
      } else if (auto* component = dynamic_cast<Component*>(target.Get())) {
        Retire(*component);
        std::erase_if(component->object_->components_,
                      [&](const auto& owned) { return owned.get() == component; });
      }
    }
  }
}

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Before OnCreate only the flag changes; Refresh reads it when the component comes up.
  if (object_ && created_) state<World>().Refresh(*this);
}

void Component::Destroy() {
  state<World>().DestroyLater(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  hasRoutines_ = true;
  return zv::StartRoutine(this, std::move(routine));
}

// Reached when a class doesn't override the notice: after this one call the next Tell drops the
// component from the list. An override that calls it would lose the notice too.
void Component::OnPhysicsStep() {
  ignoredNotices_ |= 1 << World::kPhysicsStepNotice;
}

void Component::OnFrame() {
  ignoredNotices_ |= 1 << World::kFrameNotice;
}

void Component::OnLateFrame() {
  ignoredNotices_ |= 1 << World::kLateFrameNotice;
}

ZV_DESCRIBE(Component) {
  type.Property("enabled", &Component::Enabled, &Component::SetEnabled);
  ZV_OPERATIONS(SetEnabled);
}

}  // namespace zv
