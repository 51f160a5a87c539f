#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/text.hpp"

namespace zv {

class Component;

/// A node of the scene: a name, a place, children and components. The scene owns it; hold a Ref.
/// A template is a tree of objects that lies outside every scene and hears nothing.
class Object final : public Tracked {
 public:
  /// A new object under `parent`, or at the root of the active scene.
  static Object* Create(std::string name, Object* parent = nullptr);
  ~Object() override;

  /// Takes effect at the end of the frame, for the children too.
  void Destroy();
  bool IsBeingDestroyed() const;
  /// Moves the object's root out of its scene, so that scene loads leave it alone.
  void KeepOnSceneLoad();
  bool IsTemplate() const;
  /// Empty for kept objects and templates.
  std::string SceneName() const;

  std::string name;
  std::string tag;
  int layer = 0;  ///< 0 to 31.

  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }

  // Hierarchy. Child order is draw order.
  Object* Parent() const { return parent_; }
  Object* Root();
  /// Copy this list before a loop that may add, move or reorder children.
  const std::vector<Object*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object* Child(int index) const;  ///< Throws when there is none.
  void SetParent(Object* parent, bool keepWorldPose = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  ///< Clamped.
  void MoveToLastSibling();
  /// True for the object itself too.
  bool IsInside(const Object* ancestor) const;
  /// A descendant by path, active or not. Each step of "Panel/Title" takes the nearest of that name.
  Object* Find(std::string_view path) const;
  std::string Path() const;

  // Place, relative to the parent.
  Vec3 LocalPosition() const { return position_; }
  Quat LocalRotation() const { return rotation_; }
  Vec3 LocalEuler() const { return ToEuler(rotation_); }
  Vec3 LocalScale() const { return scale_; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  void SetLocalScale(Vec3 scale);
  /// Turns about the object's own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(rotation_ * FromEuler(degrees)); }

  // Place in the world.
  Vec3 Position() const { return WorldMatrix()[3]; }
  Quat Rotation() const;
  Vec3 Euler() const { return ToEuler(Rotation()); }
  Vec3 WorldScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
  void LookAt(Vec3 point, Vec3 up = kUp) { SetRotation(LookRotation(point - Position(), up)); }
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 PointToWorld(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }
  Vec3 PointToLocal(Vec3 world) const;
  const Mat4& WorldMatrix() const;
  /// Changes whenever the world matrix does, so that a cache can tell that it is stale.
  std::uint32_t PoseVersion() const;

  // Components. T may be a base class or an interface.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// On an active object the component hears created and enabled before this returns.
  template <class T>
  T* Add() {
    return static_cast<T*>(Attach(std::make_unique<T>()));
  }
  Component* Attach(std::unique_ptr<Component> component);
  template <class T>
  T* Get() const {
    for (const auto& component : components_) {
      if (auto* match = As<T>(component)) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> found;
    CollectInto(found);
    return found;
  }
  /// On this object or the nearest ancestor that has one.
  template <class T>
  T* GetInParents() const {
    T* own = Get<T>();
    return own || !parent_ ? own : parent_->GetInParents<T>();
  }
  /// On this object and its descendants, depth first.
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const Object* object : Subtree(includeInactive)) object->CollectInto(found);
    return found;
  }
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    const auto found = GetAllInChildren<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
  }
  /// This object and its descendants, depth first.
  std::vector<Object*> Subtree(bool includeInactive = true) const;

  /// Calls the described operation on every component that has it. False when none has.
  bool Send(std::string_view operation, const Args& arguments = {});

 private:
  friend class World;
  friend class TreeBuilder;

  Object();
  void MarkMoved();

  template <class T, class Owner>
  static T* As(const Owner& component) {
    return dynamic_cast<T*>(component.get());
  }
  template <class T>
  void CollectInto(std::vector<T*>& found) const {
    for (const auto& component : components_) {
      if (auto* match = As<T>(component)) found.push_back(match);
    }
  }

  Object* parent_ = nullptr;
  struct Scene* scene_ = nullptr;  ///< Of a root.
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 position_{0};
  Quat rotation_ = kNoRotation;
  Vec3 scale_{1};
  mutable Mat4 world_{1};
  mutable std::uint32_t poseVersion_ = 0;
  mutable bool moved_ = true;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool doomed_ = false;
};

/// A copy of a template or of a scene object, with the references inside it pointing at the copy.
/// It keeps its name, local place and active state, and comes up before this returns.
Object* Instantiate(const Object* original, Object* parent = nullptr);
/// The same, put at a place in the world before it comes up.
Object* Instantiate(const Object* original, Vec3 position, Quat rotation, Object* parent = nullptr);
/// The same, left inactive: nothing in it is created until it is activated.
Object* InstantiateInactive(const Object* original, Object* parent = nullptr);

/// The template at a resource path, loaded once; null when there is none.
Object* LoadTemplate(std::string_view path);

}  // namespace zv
