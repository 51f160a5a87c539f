#pragma once

#include "engine/scene/world.hpp"

namespace zv {

/// Makes trees of objects, from documents or by copying, that have not come up yet.
class TreeBuilder : public ReadContext {
 public:
  explicit TreeBuilder(Scene& scene) : ReadContext(Source::content), scene_(scene) {}

  /// Makes an object with its components and children; their fields wait for ReadFields.
  Object* Add(const Value& node, Object* parent = nullptr);
  /// Now that every object exists, references can be resolved.
  void ReadFields();
  const std::vector<Object*>& Roots() const { return roots_; }
  /// Takes back what was built.
  void Discard();

  static Object* Copy(const Object& original, Object* parent);

  Tracked* Resolve(const Value& reference, Accepts accepts, const std::type_info& wanted) override;

 private:
  using Copies = std::unordered_map<const Tracked*, Tracked*>;

  void AddMember(Object& object, const std::string& key, const Value& value);
  void AddComponent(Object& object, const std::string& key, const Value& fields);
  Object* FindNearest(std::string_view name) const;
  Object* FindObject(std::string_view path) const;
  Object* FindTemplate(const Value& path);
  void Attempt(const std::function<void()>& read) const;
  static Object* CopyTree(const Object& original, Object* parent, Copies& copies);

  Scene& scene_;
  std::vector<Object*> roots_;
  std::vector<std::pair<Component*, const Value*>> unread_;
  Object* current_ = nullptr;
};

}  // namespace zv
