/*
 * Keeps one node of the object tree: its links, pose and components. Changes to parents go through
 * World::Link, and changes that can affect what is active are followed by World::Refresh;
 * activeInHierarchy_ is only read here. Local position, rotation and scale are the stored truth.
 * Their setters mark the subtree stale, and WorldMatrix rebuilds the cached matrix when someone
 * next asks.
 */
#include "engine/scene/object.hpp"

#include <fmt/format.h>

#include "engine/core/describe.hpp"
#include "engine/scene/world.hpp"

namespace zv {
namespace {

// Parents come before their children. The starting object is added even when inactive, while an
// inactive child cuts off its whole branch.
void Collect(const Object& object, bool includeInactive, std::vector<Object*>& found) {
  found.push_back(const_cast<Object*>(&object));
  for (const Object* child : object.Children()) {
    if (includeInactive || child->ActiveSelf()) Collect(*child, includeInactive, found);
  }
}

}  // namespace

Object::Object() = default;
Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent) {
  World& world = state<World>();
  Object* object = world.NewObject(parent, &world.scenes.front());
  object->name = std::move(name);
  world.Refresh({object});
  return object;
}

void Object::Destroy() {
  // The exchange lets only the first call through, so an object is queued for destruction once.
  if (!std::exchange(doomed_, true)) state<World>().DestroyLater(this);
}

// Destroy marks only the object itself, so descendants learn of it by asking upwards.
bool Object::IsBeingDestroyed() const {
  return doomed_ || (parent_ && parent_->IsBeingDestroyed());
}

void Object::KeepOnSceneLoad() {
  World& world = state<World>();
  if (!IsTemplate() && Root()->scene_ != &world.kept) world.Link(*Root(), nullptr, &world.kept);
}

bool Object::IsTemplate() const {
  return World::SceneOf(*this) == &state<World>().templates;
}

std::string Object::SceneName() const {
  return World::SceneOf(*this)->name;
}

void Object::SetActive(bool active) {
  if (std::exchange(activeSelf_, active) != active) state<World>().Refresh({this});
}

Object* Object::Root() {
  return parent_ ? parent_->Root() : this;
}

Object* Object::Child(int index) const {
  if (index < 0 || index >= ChildCount())
    throw std::out_of_range(fmt::format("{} has no child {}", Path(), index));
  return children_[index];
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // IsInside is true for the object itself, so this also stops an object from becoming its own
  // parent.
  if (parent && parent->IsInside(this)) throw std::logic_error(Path() + " can't become its own descendant");
  // The world pose must be read before Link, as afterwards it would be computed from the new
  // parent.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = WorldScale();
  World& world = state<World>();
  world.Link(*this, parent, World::SceneOf(*this));
  if (keepWorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    // Per axis: a world scale of 4 under a parent of world scale 2 needs a local scale of 2.
    SetLocalScale(parent ? scale / parent->WorldScale() : scale);
  }
  world.Refresh({this});
}

int Object::SiblingIndex() const {
  const auto& siblings = World::SiblingsOf(*this);
  return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  auto& siblings = World::SiblingsOf(*this);
  // Removed first, so the index counts places among the other siblings: moving A to 2 in A B C D
  // gives B C A D. The upper bound is the shortened size, which puts any larger index last.
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings)), this);
}

void Object::MoveToLastSibling() {
  SetSiblingIndex(std::numeric_limits<int>::max());
}

bool Object::IsInside(const Object* ancestor) const {
  return this == ancestor || (parent_ && parent_->IsInside(ancestor));
}

// Searches breadth first, and a step may skip levels. A match that lacks the rest of the path
// doesn't end the search: for "Panel/Title", a Panel without a Title below it is passed over for
// the next one.
Object* Object::Find(std::string_view path) const {
  const std::string_view step = path.substr(0, path.find('/'));
  std::vector<Object*> queue = children_;
  // Goes by index because the queue grows inside the loop, which would invalidate iterators.
  for (std::size_t i = 0; i < queue.size(); ++i) {
    Object* candidate = queue[i];
    if (candidate->name == step) {
      Object* found = step.size() == path.size() ? candidate : candidate->Find(path.substr(step.size() + 1));
      if (found) return found;
    }
    queue.insert(queue.end(), candidate->children_.begin(), candidate->children_.end());
  }
  return nullptr;
}

std::string Object::Path() const {
  return parent_ ? parent_->Path() + '/' + name : name;
}

std::vector<Object*> Object::Subtree(bool includeInactive) const {
  std::vector<Object*> found;
  Collect(*this, includeInactive, found);
  return found;
}

void Object::MarkMoved() {
  // A stale object has only stale descendants, so the walk can stop there.
  if (std::exchange(moved_, true)) return;
  for (Object* child : children_) child->MarkMoved();
}

void Object::SetLocalPosition(Vec3 position) {
  if (std::exchange(position_, position) != position) MarkMoved();
}

void Object::SetLocalRotation(Quat rotation) {
  if (rotation == rotation_) return;
  // Rotate multiplies onto the stored value again and again; without normalising, rounding errors
  // would add up.
  rotation_ = glm::normalize(rotation);
  MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
  if (std::exchange(scale_, scale) != scale) MarkMoved();
}

Quat Object::Rotation() const {
  return parent_ ? parent_->Rotation() * rotation_ : rotation_;
}

// Multiplies scales axis by axis and ignores the rotations between levels, so under a rotated,
// unevenly scaled parent it differs from the stretch in WorldMatrix.
Vec3 Object::WorldScale() const {
  return parent_ ? parent_->WorldScale() * scale_ : scale_;
}

void Object::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->PointToLocal(position) : position);
}

void Object::SetRotation(Quat rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

Vec3 Object::PointToLocal(Vec3 world) const {
  // With a flat parent, SetPosition therefore puts the object at the parent's origin.
  const glm::mat3 basis(WorldMatrix());
  // A window that is scaling in starts flat, and has no inside yet.
  return glm::determinant(basis) == 0 ? Vec3(0) : glm::inverse(basis) * (world - Position());
}

const Mat4& Object::WorldMatrix() const {
  if (!moved_) return world_;
  Mat4 local = glm::mat4_cast(rotation_);
  // Scaling the columns applies scale before rotation, and the position comes last. Unrotated,
  // with scale 2 and position (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
  for (int axis = 0; axis < 3; ++axis) local[axis] *= scale_[axis];
  local[3] = Vec4(position_, 1);
  // Brings the ancestors up to date first. An up-to-date object thus never hangs under a stale
  // one, which MarkMoved relies on when it stops early.
  world_ = parent_ ? parent_->WorldMatrix() * local : local;
  moved_ = false;
  ++poseVersion_;
  return world_;
}

std::uint32_t Object::PoseVersion() const {
  // The version is counted when the matrix is rebuilt, not when the object moves, so a pending
  // move must be worked in first. Several moves between two reads count once.
  WorldMatrix();
  return poseVersion_;
}

Component* Object::Attach(std::unique_ptr<Component> component) {
  Component* attached = components_.emplace_back(std::move(component)).get();
  // Must be set before Refresh, during which the component may already ask for its object.
  attached->object_ = this;
  if (activeInHierarchy_) {
    World& world = state<World>();
    ++world.version;
    world.Refresh(*attached);
  }
  return attached;
}

bool Object::Send(std::string_view operation, const Args& arguments) {
  bool received = false;
  // GetAll returns a separate list, so an operation may add components during the loop. The |=
  // doesn't short-circuit: each component is called even after one has answered.
  for (Component* component : GetAll<Component>()) received |= CallByName(*component, operation, arguments);
  return received;
}

ZV_DESCRIBE(Object) {
  ZV_OPERATIONS(SetActive, Destroy, SetLocalPosition, SetLocalEuler, SetLocalScale, MoveToLastSibling);
}

}  // namespace zv
