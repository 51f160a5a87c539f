#pragma once

#include <functional>

#include "tools/problems.hpp"

namespace zv {

/// A key of an expanded object that is none of its own (name, place, state, children) is a component.
bool IsComponentKey(std::string_view key);

/// Fills in constants and parameters and expands template instances, leaving plain objects.
class Expander {
 public:
  /// The source of the template at a resource path, or null.
  using FindTemplate = std::function<const Value*(const std::string& path)>;

  Expander(const Value& theme, FindTemplate findTemplate, Problems& problems);

  /// A data asset or a sound: only names are filled in.
  Value Data(const Value& source);
  /// A scene: `objects:`.
  Value Scene(const Value& source);
  /// One object, with its parameters at their defaults. It is called `name` unless it names itself.
  Value Tree(const Value& source, std::string_view name, const Value& arguments = {});

 private:
  Value WithNamesFilledIn(const Value& source, const Value& arguments);
  void FillIn(Value& value, const Value& parameters);
  std::string Splice(const std::string& text, const Value& at, const Value& parameters);
  const Value* LookUp(std::string_view name, const Value& at, const Value& parameters);

  void ExpandObject(Value& object);
  void ExpandList(Value& objects);
  void AppendExpanded(Value::List& to, Value objects);
  Value Instantiate(const Value& instance);
  void MergeObject(Value& object, Value changes);
  void Override(Value& root, Value overrides);

  Value theme_;
  FindTemplate findTemplate_;
  Problems& problems_;
  std::vector<const Value*> expanding_;
};

}  // namespace zv
