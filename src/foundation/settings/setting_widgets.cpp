#include "engine/core/describe.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_blocks.hpp"
#include "foundation/settings/settings.hpp"

// The components by which scenes follow and change options without code.
namespace zv {
namespace {

/// A scene's reactions to one option.
struct SettingEvent {
  std::string id;
  bool onlyForce = false;  ///< Only real changes count.
  BoolEventGroup boolEvent;
  FloatSceneEvent floatEvent;

  void Invoke(float value, bool force) const {
    if (onlyForce && !force) return;
    floatEvent.Invoke(value);
    boolEvent.Invoke(value > 0);
  }
};

/// Turns options into scene events, once as it starts and then as they are set.
class SettingChangeListener : public Component, public ISettingChangeListener {
 public:
  std::vector<SettingEvent> events;

  void SettingChanged(const std::string& id, float value, bool force) override {
    for (const SettingEvent& event : events) {
      if (event.id == id) event.Invoke(value, force);
    }
  }

 private:
  void OnStart() override { RegisterListener(); }
};

/// Binds one option to the widgets that show and change it.
class SettingUIBlock : public Component {
 public:
  std::string key;
  FloatSceneEvent onDrawF;
  Event<bool> onDrawB;
  StringSceneEvent onDrawS;
  IntSceneEvent onDrawInt32;
  std::vector<Ref<Object>> objects;

  void UpdateUI(float value) const {
    onDrawF.Invoke(value);
    onDrawB.Invoke(value > 0);
    onDrawS.Invoke(ToText(value));
    onDrawInt32.Invoke(Truncate(value));
  }

  void UpdateSetting(float value) const {
    Settings::SetSetting(key, value);
    UpdateUI(value);
  }

  /// Shows that one of `objects` and hides the others.
  void SelectObject(float index) const {
    for (int i = 0; i < std::ssize(objects); ++i) objects[i]->SetActive(i == Truncate(index));
  }

  /// Rewrites a text such as "0.5" as "50%".
  static void ToPerctage(Text* target) {
    const auto share = target ? ParseFloat(target->text) : std::nullopt;
    if (share) target->text = std::to_string(RoundToInt(*share * 100)) + "%";
  }

 private:
  static int Truncate(float value) { return RoundToInt(std::trunc(value)); }

  void OnEnable() override { UpdateUI(Settings::GetValue(key)); }
};

}  // namespace

ZV_DESCRIBE(SettingEvent) {
  ZV_FIELDS(id, onlyForce, boolEvent, floatEvent);
}

ZV_DESCRIBE(SettingChangeListener, Component) {
  ZV_FIELDS(events);
}

ZV_DESCRIBE(SettingUIBlock, Component) {
  ZV_FIELDS(key, onDrawF, onDrawB, onDrawS, onDrawInt32, objects);
  ZV_OPERATIONS(UpdateUI, UpdateSetting, SelectObject, ToPerctage);
  type.Operation("UpdateSetting",
                 [](SettingUIBlock& block, int value) { block.UpdateSetting(static_cast<float>(value)); });
  type.Operation("UpdateSetting", [](SettingUIBlock& block, bool on) { block.UpdateSetting(on ? 1 : 0); });
}

}  // namespace zv
