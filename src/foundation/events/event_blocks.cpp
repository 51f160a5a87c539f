/*
 * Holds the building blocks with which scenes react to flags, numbers and texts. A group passes
 * its value to its containers in order, and each container decides whether and in what form its
 * action gets it. The codec reads several shapes of data into the same flat list of containers,
 * and Remap then reaches the reactions inside them.
 */
#include "foundation/events/event_blocks.hpp"

#include "engine/core/describe.hpp"

namespace zv {

void BoolEventContainer::Invoke(bool value) const {
  // The filter looks at the incoming value, before inversion. With onlyTrue and inversed, true
  // invokes the action with false, and false invokes nothing. If both filters are set, onlyTrue
  // wins.
  const bool passes = onlyTrue ? value : !(onlyFalse && value);
  if (passes) action.Invoke(value != inversed);
}

void BoolEventGroup::Invoke(bool value) const {
  for (const BoolEventContainer& container : events) container.Invoke(value);
}

void BoolEventGroup::Connect(const Tracked* owner, std::function<void(bool)> callback) {
  events.emplace_back().action.Connect(owner, std::move(callback));
}

namespace {

// Accepts null, a list, an object whose sole member is "events", a container with an "action", or
// a single bare reaction. Lists and groups may be nested; recursion appends their containers to
// one list in order.
void ReadContainers(std::vector<BoolEventContainer>& out, const Value& value, ReadContext& context) {
  if (value.IsNull()) return;
  if (value.IsList()) {
    for (const Value& item : value.AsList()) ReadContainers(out, item, context);
  } else if (value.Find("events") && value.AsMap().size() == 1) {
    ReadContainers(out, value.At("events"), context);
  } else if (value.Find("action")) {
    Codec<BoolEventContainer>::Read(out.emplace_back(), value, context);
  } else {
    // The action is read from a list, so a bare reaction is wrapped as a list of one.
    Codec<BoolEventContainer::EventAction>::Read(out.emplace_back().action, Value::List{value}, context);
  }
}

}  // namespace

void Codec<BoolEventGroup>::Read(BoolEventGroup& out, const Value& value, ReadContext& context) {
  // ReadContainers only appends, so without this a second read would add to the old containers.
  out.events.clear();
  ReadContainers(out.events, value, context);
}

void Codec<BoolEventGroup>::Remap(BoolEventGroup& target, const RefMap& map) {
  for (BoolEventContainer& container : target.events) container.action.reactions.Remap(map);
}

// Clamps on one side: with value 10, less turns 12 into 10 and leaves 3, while more turns 3 into
// 10 and leaves 12.
float Filter::FilterData(float data) const {
  if (!active || filterInfo == FilterInfo::equals) return data;
  return filterInfo == FilterInfo::less ? std::min(data, value) : std::max(data, value);
}

// Both comparisons are strict, so with value 10 a 10 passes only equals, which compares the floats
// exactly and without tolerance.
bool Condition::Check(float data) const {
  if (filterInfo == FilterInfo::equals) return data == value;
  return filterInfo == FilterInfo::less ? data < value : data > value;
}

void StringSceneEventGroup::Invoke(const Args& data) const {
  for (const StringSceneEventFormated& event : events) event.Invoke(data);
}

ZV_ENUM(FilterInfo, less, more, equals);

ZV_DESCRIBE(BoolEventContainer) {
  ZV_FIELDS(action, inversed, onlyTrue, onlyFalse);
}

ZV_DESCRIBE(Filter) {
  ZV_FIELDS(active, filterInfo, value);
}

ZV_DESCRIBE(FilterVector2) {
  ZV_FIELDS(x, y);
}

ZV_DESCRIBE(Condition) {
  ZV_FIELDS(filterInfo, value);
}

ZV_DESCRIBE(ConditionAction) {
  ZV_FIELDS(condition, action);
}

ZV_DESCRIBE(StringSceneEventFormated) {
  ZV_FIELDS(format, action);
}

ZV_DESCRIBE(StringSceneEventGroup) {
  ZV_FIELDS(events);
}

ZV_DESCRIBE(SceneEventsUpgraded, Component) {
  ZV_FIELDS(boolEvent);
  ZV_OPERATIONS(InvokeBoolean, ObjectActivate, ObjectDeactivate);
}

}  // namespace zv
