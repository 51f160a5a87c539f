#pragma once

#include <array>
#include <list>
#include <map>
#include <unordered_map>

#include "engine/scene/component.hpp"

// The inside of the scene layer; the game uses object.hpp, component.hpp and scenes.hpp.
namespace zv {

/// The root objects that came from one scene file, or were made while it was the active one.
struct Scene {
  std::string name;
  std::vector<Object*> roots;
};

/// Owns every object, and takes components through their life cycle.
class World {
 public:
  enum Notice : std::uint8_t { kPhysicsStepNotice, kFrameNotice, kLateFrameNotice, kNoticeCount };

  World();

  /// An object that hears nothing until it is refreshed. `scene` counts when there is no parent.
  Object* NewObject(Object* parent, Scene* scene);
  void Link(Object& object, Object* parent, Scene* scene);
  static std::vector<Object*>& SiblingsOf(const Object& object);
  static Scene* SceneOf(const Object& object);

  /// Brings these trees' active state up to date, and tells the components that this changes.
  void Refresh(const std::vector<Object*>& trees);
  void Refresh(Component& component);

  void DestroyLater(Tracked* objectOrComponent) { doomed_.emplace_back(objectOrComponent); }
  void DestroyNow(Object& object);
  void Clear(Scene& scene);

  std::vector<Object*> Roots() const;
  void NotifyFocus(bool focused);
  void NotifyPause(bool paused);

  Scene kept;
  Scene templates;
  std::list<Scene> scenes{1};  ///< The active one first.
  std::map<std::string, Ref<Object>, std::less<>> templatesByPath;
  std::uint64_t version = 1;

 private:
  struct Subscriber {
    Ref<Component> component;
    int order = 0;
  };
  struct Subscribers {
    std::vector<Subscriber> list;
    bool sorted = true;
  };

  void UpdateActive(Object& object, bool parentActive, std::vector<Subscriber>& changed);
  void Create(Component& component);
  void Subscribe(Component& component);
  void StartPending();
  void Tell(Notice notice, void (Component::*hear)());
  void TellAll(const std::function<void(Component&)>& tell);
  void Retire(Component& component);
  void DestroyDoomed();

  std::unordered_map<const Object*, std::unique_ptr<Object>> objects_;
  std::array<Subscribers, kNoticeCount> subscribers_;
  std::vector<Subscriber> waitingToStart_;
  std::vector<Ref<Tracked>> doomed_;
};

}  // namespace zv
