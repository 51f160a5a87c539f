#pragma once

#include "foundation/events/event_blocks.hpp"

namespace zv {

/// Reports whether a text is exactly `checkValue`.
struct StringConditionAction {
  std::string checkValue;
  BoolEventContainer result;

  void Invoke(const std::string& value) const { result.Invoke(value == checkValue); }
};

/// Text conditions on a given text, or on a described property of a component.
struct StringConditionContainer {
  bool invokeOnStart = true;
  std::string propertyPath;
  Ref<Component> source;
  std::vector<StringConditionAction> actions;

  void Invoke(const std::string& value) const;
  /// With the property's text; nothing when the source has no such property.
  void Invoke() const;
};

/// Several containers that check the same text.
struct StringConditionGroup {
  std::vector<StringConditionContainer> actions;

  void Invoke(const std::string& value) const;
};

/// Checks its text conditions as it starts, and whenever a scene asks.
class StringCondition : public Component {
 public:
  std::vector<StringConditionContainer> actions;

  void Invoke(const std::string& value) const;
  /// The containers marked `invokeOnStart`, each with its own property.
  void Invoke() const;

 private:
  void OnStart() override { Invoke(); }
};

}  // namespace zv
