/*
 * Shows published values in a text field and signals when they start and stop arriving. Each
 * DataChanged overload formats its value through Show, which also restarts a timer. OnFrame
 * advances that timer and reports false once it has run past the limit.
 */
#include "engine/core/describe.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/data_binding.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {
namespace {

/// Shows the values of its id in a text, and reports whether they are still arriving.
class DCRTextField : public DataChangeResiever {
 public:
  std::string format = "{0}";
  Ref<Text> field;
  BoolEventGroup onDataUpdate;

  void DataChanged(float singleData) override { Show(singleData); }
  void DataChanged(const std::string& stringData) override { Show(stringData); }
  void DataChanged(bool booleanData) override { Show(booleanData); }
  void DataChanged(Vec3 vector3Data) override {
    Show(FormatComposite("({0:F1}, {1:F1}, {2:F1})", {vector3Data.x, vector3Data.y, vector3Data.z}));
  }

 private:
  static constexpr float kSilenceSeconds = 0.2f;
  static constexpr float kIdle = -1;

  void Show(std::any value) {
    if (field) field->text = FormatComposite(format, {std::move(value)});
    DataUpdated();
  }

  void DataUpdated() {
    // The timer is still 0 when no frame has passed since the last restart, so several values
    // between two frames invoke true at most once.
    if (std::exchange(changesCheckTimer_, 0.0f) != 0) onDataUpdate.Invoke(true);
  }

  void OnFrame() override {
    if (changesCheckTimer_ < 0) return;
    changesCheckTimer_ += DeltaTime();
    if (changesCheckTimer_ <= kSilenceSeconds) return;
    // Set before the event, so a value published by one of its handlers can restart the timer
    // without being overwritten. With frames of 0.15 s, the second frame after the last value gets
    // here.
    changesCheckTimer_ = kIdle;
    onDataUpdate.Invoke(false);
  }

  float changesCheckTimer_ = 0;
};

}  // namespace

ZV_DESCRIBE(DCRTextField, DataChangeResiever) {
  ZV_FIELDS(format, field, onDataUpdate);
}

}  // namespace zv
