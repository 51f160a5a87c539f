#include "foundation/events/string_condition.hpp"

#include "engine/core/describe.hpp"

namespace zv {

void StringConditionContainer::Invoke(const std::string& value) const {
  for (const StringConditionAction& action : actions) action.Invoke(value);
}

void StringConditionContainer::Invoke() const {
  if (!source) return;
  if (const std::any value = ReadProperty(*source, propertyPath); value.has_value()) Invoke(ToText(value));
}

void StringConditionGroup::Invoke(const std::string& value) const {
  for (const StringConditionContainer& container : actions) container.Invoke(value);
}

void StringCondition::Invoke(const std::string& value) const {
  for (const StringConditionContainer& container : actions) container.Invoke(value);
}

void StringCondition::Invoke() const {
  for (const StringConditionContainer& container : actions) {
    if (container.invokeOnStart) container.Invoke();
  }
}

ZV_DESCRIBE(StringConditionAction) {
  ZV_FIELDS(checkValue, result);
}

ZV_DESCRIBE(StringConditionContainer) {
  ZV_FIELDS(invokeOnStart, propertyPath, source, actions);
}

ZV_DESCRIBE(StringConditionGroup) {
  ZV_FIELDS(actions);
}

ZV_DESCRIBE(StringCondition, Component) {
  ZV_FIELDS(actions);
  type.Operation("Invoke", [](StringCondition& self, const std::string& value) { self.Invoke(value); });
  type.Operation("Invoke", [](StringCondition& self) { self.Invoke(); });
}

}  // namespace zv
