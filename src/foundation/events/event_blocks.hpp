#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

// The small blocks through which components report to reactions that scenes wire up.
namespace zv {

using FloatSceneEvent = Event<float>;
using IntSceneEvent = Event<int>;
using StringSceneEvent = Event<std::string>;
using ObjectsSceneEvent = Event<Args>;
using Vector2SceneEvent = Event<Vec2>;
using Vector3SceneEvent = Event<Vec2>;  ///< Despite its name, it carries two numbers.

/// A bool event that can be inverted, or limited to one of the two values.
struct BoolEventContainer {
  using EventAction = Event<bool>;

  EventAction action;
  bool inversed = false;
  bool onlyTrue = false;
  bool onlyFalse = false;

  void Invoke(bool value) const;
};

/// A true or false result, told to several containers in order and then to the code that connected.
/// Content writes `{events: [...]}`, or just the list, in which a bare reaction gets the value as it is:
///
///   onResult: [Lamp.SetActive, {onlyFalse: true, action: [Alarm.Play]}]
struct BoolEventGroup {
  std::vector<BoolEventContainer> events;

  void Invoke(bool value) const;
  void Connect(const Tracked* owner, std::function<void(bool)> callback);
};

template <>
struct Codec<BoolEventGroup> {
  static void Read(BoolEventGroup& out, const Value& value, ReadContext& context);
  static Value Write(const BoolEventGroup&) { return {}; }
  static void Remap(BoolEventGroup& target, const RefMap& map);
};

/// How a number is held against a value.
enum class FilterInfo { less, more, equals };

/// A bound on a number: `less` is an upper one, `more` a lower one.
struct Filter {
  bool active = false;
  FilterInfo filterInfo = FilterInfo::less;
  float value = 0;

  float FilterData(float data) const;
};

/// A bound for each axis.
struct FilterVector2 {
  Filter x, y;

  Vec2 FilterData(Vec2 data) const { return {x.FilterData(data.x), y.FilterData(data.y)}; }
};

/// A comparison with a fixed value.
struct Condition {
  FilterInfo filterInfo = FilterInfo::less;
  float value = 0;

  bool Check(float data) const;
};

/// Reports whether a number meets a condition.
struct ConditionAction {
  Condition condition;
  BoolEventGroup action;

  void Invoke(int value) const { action.Invoke(condition.Check(static_cast<float>(value))); }
};

/// A text event that fills a composite format with what it is given.
struct StringSceneEventFormated {
  std::string format = "{0}";
  StringSceneEvent action;

  void Invoke(const Args& data) const { action.Invoke(FormatComposite(format, data)); }
};

/// Several formatted texts from the same arguments.
struct StringSceneEventGroup {
  std::vector<StringSceneEventFormated> events;

  void Invoke(const Args& data) const;
};

/// Lets scene buttons and animations fire a bool event, and show or hide this object.
class SceneEventsUpgraded : public Component {
 public:
  BoolEventGroup boolEvent;

  void InvokeBoolean(bool value) { boolEvent.Invoke(value); }
  void ObjectActivate() { object->SetActive(true); }
  void ObjectDeactivate() { object->SetActive(false); }
};

}  // namespace zv
