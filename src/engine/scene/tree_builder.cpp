/*
 * Builds object trees from documents, or as copies of other trees, without bringing them up. Add
 * makes the objects and attaches their components, but leaves the component fields in unread_;
 * ReadFields fills them once references to the whole tree can be resolved. The queue points into
 * the document, which must therefore outlive ReadFields. Without onError the first DataError ends
 * a build and Build discards the tree; with it, Attempt reports the fault and goes on. Copying
 * needs no document: CopyTree copies fields as they are, and Copy then redirects references that
 * point inside the original.
 */
#include "engine/scene/tree_builder.hpp"

#include <fmt/format.h>

#include "engine/resources/resources.hpp"
#include "engine/scene/scenes.hpp"

namespace zv {
namespace {

constexpr int kLastLayer = 31;

// A described type need not be a component, so the instance is checked before the cast. If the
// check fails, `made` still owns the instance and deletes it.
std::unique_ptr<Component> MakeComponent(const TypeInfo* type) {
  std::unique_ptr<Tracked> made(type && type->makeTracked ? type->makeTracked() : nullptr);
  if (!dynamic_cast<Component*>(made.get())) return nullptr;
  return std::unique_ptr<Component>(static_cast<Component*>(made.release()));
}

/// `name` is a type, with "#2" for the second of its kind.
Component* FindComponent(const Object& object, std::string_view name) {
  // "Light#2" gives the type name "Light" and wanted = 2; without a suffix wanted is 1. A suffix
  // that is no number gives 0, which the countdown steps past, so nothing is found.
  const std::string_view typeName = name.substr(0, name.find('#'));
  int wanted = typeName.size() < name.size() ? ParseInt(name.substr(typeName.size() + 1)).value_or(0) : 1;
  for (const auto& component : object.Components()) {
    const Component& instance = *component;
    // Base types match too, so a derived component counts under its base's name.
    for (const TypeInfo* type = FindType(typeid(instance)); type; type = type->Base()) {
      if (type->name == typeName && --wanted == 0) return component.get();
    }
  }
  return nullptr;
}

// Both must have the same dynamic type: the casts to void find the start of each whole object, and
// a field's offset in the target is then used in the source. References still point to the
// original's world until Copy remaps them.
void CopyFields(const Component& from, Component& to) {
  const auto* source = static_cast<const char*>(dynamic_cast<const void*>(&from));
  auto* target = static_cast<char*>(dynamic_cast<void*>(&to));
  TypeOf(typeid(from)).ForEachField(target, [&](const FieldInfo& field, void* at) {
    field.kind->copy(at, source + (static_cast<char*>(at) - target));
  });
}

/// Builds a template; `known` hears of it before its fields are read, as they may refer back to it.
Object* Build(const Value& node, const std::function<void(Object*)>& known) {
  TreeBuilder builder(state<World>().templates);
  try {
    Object* root = builder.Add(node);
    known(root);
    builder.ReadFields();
    return root;
  } catch (...) {
    builder.Discard();
    throw;
  }
}

}  // namespace

void TreeBuilder::Attempt(const std::function<void()>& read) const {
  try {
    read();
  } catch (const DataError& error) {
    if (!onError) throw;
    onError(error);
  }
}

Object* TreeBuilder::Add(const Value& node, Object* parent) {
  Object* object = state<World>().NewObject(parent, &scene_);
  // Listed before its members are read, so that Discard also finds a root whose members turn out
  // to be faulty.
  if (!parent) roots_.push_back(object);
  for (const auto& member : node.AsMap()) {
    if (member.first != "children") Attempt([&] { AddMember(*object, member.first, member.second); });
  }
  if (const Value* children = node.Find("children"); children && !children->IsNull()) {
    for (const Value& child : children->AsList()) Attempt([&] { Add(child, object); });
  }
  return object;
}

void TreeBuilder::AddMember(Object& object, const std::string& key, const Value& value) {
  if (key == "name") {
    object.name = FromValue<std::string>(value, source);
  } else if (key == "tag") {
    object.tag = value.AsString();
  } else if (key == "layer") {
    object.layer = static_cast<int>(ReadInteger(value, *this, 0, kLastLayer));
  } else if (key == "active") {
    // Only the flag is stored. World::Refresh later works out from it whether the object is
    // active.
    object.activeSelf_ = value.AsBool();
  } else if (key == "position") {
    object.SetLocalPosition(FromValue<Vec3>(value, source));
  } else if (key == "rotation") {
    object.SetLocalEuler(FromValue<Vec3>(value, source));
  } else if (key == "scale") {
    object.SetLocalScale(FromValue<Vec3>(value, source));
  } else {
    // Any other key is taken for a component type, so a misspelt "postion" is reported as an
    // unknown component type.
    AddComponent(object, key, value);
  }
}

void TreeBuilder::AddComponent(Object& object, const std::string& key, const Value& fields) {
  auto component = MakeComponent(FindType(std::string_view(key).substr(0, key.find('#'))));
  if (!component) Fail(fields, fmt::format("unknown component type '{}'", key));
  unread_.emplace_back(object.Attach(std::move(component)), &fields);
}

void TreeBuilder::ReadFields() {
  for (const auto& entry : std::exchange(unread_, {})) {
    Component& component = *entry.first;
    // The starting point for names in this component's fields, such as "self" or "parent".
    current_ = component.object;
    Attempt([&] {
      const Value* fields = entry.second;
      Value others;
      // The flag is set directly, without the notices of SetEnabled, and ReadRecord gets a copy of
      // the fields without it. `others` is declared outside the branch because `fields` may point
      // to it until the read ends.
      if (const Value* enabled = fields->Find("enabled")) {
        component.enabled_ = enabled->AsBool();
        others = *fields;
        others.Erase("enabled");
        fields = &others;
      }
      ReadRecord(typeid(component), dynamic_cast<void*>(&component), *fields, *this);
    });
  }
}

void TreeBuilder::Discard() {
  for (Object* root : std::exchange(roots_, {})) state<World>().DestroyNow(*root);
}

// The search widens from the current object: at each ancestor first below it, then the ancestor
// itself, and at last this builder's roots and what lies under them. The nearest of several equal
// names wins. The three fixed words are tested first, so they hide objects of the same name.
Object* TreeBuilder::FindNearest(std::string_view name) const {
  if (name == "self") return current_;
  if (name == "parent") return current_->Parent();
  if (name == "root") return current_->Root();
  for (Object* scope = current_; scope; scope = scope->Parent()) {
    if (Object* below = scope->Find(name)) return below;
    if (scope->name == name) return scope;
  }
  for (Object* root : roots_) {
    if (root->name == name) return root;
  }
  for (const Object* root : roots_) {
    if (Object* below = root->Find(name)) return below;
  }
  return nullptr;
}

Object* TreeBuilder::FindObject(std::string_view path) const {
  const std::vector<std::string> steps = Split(path, '/');
  // For "parent/Title" this gives the parent of current_, and the loop then looks for "Title"
  // below it. The first step searches outwards; later ones go down, or up for "parent". A step
  // that finds nothing ends the loop with null.
  Object* object = FindNearest(steps[0]);
  for (std::size_t i = 1; object && i < steps.size(); ++i) {
    object = steps[i] == "parent" ? object->Parent() : object->Find(steps[i]);
  }
  return object;
}

Object* TreeBuilder::FindTemplate(const Value& path) {
  // A content check only hears of the path. Resolve passes this null on without reporting a fault.
  if (onRequire) {
    Require("template", path);
    return nullptr;
  }
  Object* found = LoadTemplate(path.AsString());
  if (!found) Fail(path, fmt::format("unknown template '{}'", path.AsString()));
  return found;
}

Tracked* TreeBuilder::Resolve(const Value& reference, Accepts accepts, const std::type_info& wanted) {
  if (reference.IsNull() || reference == Value("")) return nullptr;
  Object* object = nullptr;
  if (reference.IsMap()) {
    object = FindTemplate(reference.At("template"));
    if (!object) return nullptr;
  } else {
    const std::string_view text = reference.AsString();
    // "Panel/Title.Light#2" splits at the first dot into the path "Panel/Title" and the component
    // "Light#2", so a reference can't spell an object name that contains a dot.
    const std::string_view path = text.substr(0, text.find('.'));
    object = FindObject(path);
    if (!object) Fail(reference, fmt::format("unknown object '{}'", path));
    if (path.size() < text.size()) {
      Component* named = FindComponent(*object, text.substr(path.size() + 1));
      if (!named || !accepts(named)) Fail(reference, fmt::format("'{}' names no fitting component", text));
      return named;
    }
  }
  // Without a component name the object itself is tried first, then its components in order; the
  // first fitting one wins.
  if (accepts(object)) return object;
  for (const auto& component : object->Components()) {
    if (accepts(component.get())) return component.get();
  }
  Fail(reference, fmt::format("{} has no {}", object->Path(), ReadableName(wanted)));
}

Object* TreeBuilder::CopyTree(const Object& original, Object* parent, Copies& copies) {
  World& world = state<World>();
  // Taken first: the copy may be made inside the original.
  const std::vector<Object*> children = original.children_;
  Object* copy = world.NewObject(parent, &world.scenes.front());
  copies[&original] = copy;
  // Marks the copy as done. If `parent` lies inside the original, the walk meets the copy among
  // that parent's children and would otherwise copy it again without end.
  copies[copy] = copy;
  copy->name = original.name;
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->activeSelf_ = original.activeSelf_;
  copy->position_ = original.position_;
  copy->rotation_ = original.rotation_;
  copy->scale_ = original.scale_;
  for (const auto& owned : original.components_) {
    const Component& component = *owned;
    auto twin = MakeComponent(FindType(typeid(component)));
    if (!twin) continue;  // Added by code without a description; that code adds it to the copy too.
    twin->enabled_ = component.enabled_;
    CopyFields(component, *twin);
    copies[&component] = copy->Attach(std::move(twin));
  }
  for (const Object* child : children) {
    if (!copies.contains(child)) CopyTree(*child, copy, copies);
  }
  return copy;
}

Object* TreeBuilder::Copy(const Object& original, Object* parent) {
  Copies copies;
  Object* copy = CopyTree(original, parent, copies);
  // A target inside the original leads to its twin; one outside stays as it is. This waits for the
  // whole tree, since a field may refer to an object that is copied later.
  const RefMap map = [&](Tracked* target) {
    const auto found = copies.find(target);
    return found != copies.end() ? found->second : target;
  };
  for (Component* component : copy->GetAllInChildren<Component>(true)) {
    RemapRecord(typeid(*component), dynamic_cast<void*>(component), map);
  }
  return copy;
}

Object* InstantiateInactive(const Object* original, Object* parent) {
  if (!original) ThrowNullRef(typeid(Object*));
  Object* copy = TreeBuilder::Copy(*original, parent);
  copy->SetActive(false);
  return copy;
}

Object* Instantiate(const Object* original, Object* parent) {
  Object* copy = InstantiateInactive(original, parent);
  // InstantiateInactive has thrown if `original` is null, so it can be read here.
  copy->SetActive(original->ActiveSelf());
  return copy;
}

Object* Instantiate(const Object* original, Vec3 position, Quat rotation, Object* parent) {
  Object* copy = InstantiateInactive(original, parent);
  // Placed while still inactive, so that components which come up in SetActive find the object
  // where it belongs.
  copy->SetPosition(position);
  copy->SetRotation(rotation);
  copy->SetActive(original->ActiveSelf());
  return copy;
}

Object* BuildTemplate(const Value& object) {
  // The root is not entered in templatesByPath, so each call builds another template.
  return Build(object, [](Object*) {});
}

Object* LoadTemplate(std::string_view path) {
  auto& known = state<World>().templatesByPath;
  // An entry whose template was destroyed, also by a failed build, holds a null Ref, and the
  // template is built again.
  if (const auto found = known.find(path); found != known.end() && found->second) return found->second;
  const auto document = Resources::ReadDocument(path);
  if (!document || document->Find("type")) return nullptr;
  try {
    return Build(*document, [&](Object* root) {
      // "ui/Panel" gives the name "Panel". Without a slash rfind returns npos, adding 1 wraps to
      // 0, and the whole path becomes the name.
      if (root->name.empty()) root->name = path.substr(path.rfind('/') + 1);
      // Entered before the fields are read, so a template that refers to itself, directly or
      // through another, gets this root instead of being loaded again without end.
      known[std::string(path)] = root;
    });
  } catch (const DataError& error) {
    Log::Error(fmt::format("The template {} can't be read: {}", path, error.what()));
    return nullptr;
  }
}

void CheckDocument(const Value& document, const ContentCheck& check) {
  TreeBuilder builder(state<World>().templates);
  builder.onError = check.onError;
  builder.onRequire = check.onRequire;
  try {
    if (document.Find("type")) {
      // The copy is a plain ReadContext, so references in a data asset go to the base Resolve and
      // not to the object search of TreeBuilder.
      ReadContext context = builder;
      ReadDataAsset(document, context);
    } else if (const Value* objects = document.Find("objects")) {
      for (const Value& object : objects->AsList()) builder.Add(object);
    } else {
      builder.Add(document);
    }
    builder.ReadFields();
  } catch (const DataError& error) {
    // Faults thrown outside Attempt arrive here and end the build, but what was built so far is
    // still discarded below.
    check.onError(error);
  }
  builder.Discard();
}

}  // namespace zv
