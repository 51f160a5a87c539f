#include <fmt/core.h>

#include <mutex>

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/input_field.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

// Components that a developer drops into a scene to see what is going on.
namespace zv {
namespace {

/// Mirrors the log into a text field during the launch scenes.
class logcatcher : public Component {
 public:
  Ref<InputField> inputField;

  void Clear() { inputField->text.clear(); }

 private:
  static constexpr int kLastLaunchScene = 2;

  /// Any thread may log, so messages wait here for the frame.
  struct Inbox {
    std::mutex mutex;
    std::string text;
  };

  void OnStart() override {
    KeepAcrossScenes::Activate(object);
    Log::SetHook([inbox = inbox_](LogLevel, std::string_view message) {
      const std::lock_guard lock(inbox->mutex);
      inbox->text += fmt::format("New log:\n{}\n{}\n", message, StackTrace());
    });
  }

  void OnFrame() override {
    const bool launching = Scenes::ActiveIndex() <= kLastLaunchScene;
    const std::lock_guard lock(inbox_->mutex);
    if (launching && inputField) inputField->text += inbox_->text;
    inbox_->text.clear();
  }

  void OnDisable() override { Log::SetHook({}); }

  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

/// Writes an error line at chosen moments of its life, and whenever scene wiring calls it.
class Test : public Component {
 public:
  bool onCreate = false;
  bool onStart = false;
  bool onEnable = true;
  bool onDisable = false;
  bool onDestroy = false;

  static void TestFunction() { Log::Error("[Test] Test Void Function"); }
  static void TestBoolFunction(bool value) { Report("Bool", value); }
  static void TestFloatFunction(float value) { Report("Float", value); }
  static void TestIntFunction(int value) { Report("Int", value); }
  static void TestStringFunction(const std::string& value) { Report("String", value); }

 private:
  void OnCreate() override { Mark(onCreate, "OnCreate"); }
  void OnStart() override { Mark(onStart, "OnStart"); }
  void OnEnable() override { Mark(onEnable, "OnEnable"); }
  void OnDisable() override { Mark(onDisable, "OnDisable"); }
  void OnDestroy() override { Mark(onDestroy, "OnDestroy"); }

  void Mark(bool wanted, std::string_view moment) const {
    if (wanted) Log::Error(fmt::format("[Test] [O:{}] {}", object->name, moment));
  }
  static void Report(std::string_view kind, const std::any& value) {
    Log::Error(fmt::format("[Test] Test {} Function: {}", kind, ToText(value)));
  }
};

}  // namespace

ZV_DESCRIBE(logcatcher, Component) {
  ZV_FIELDS(inputField);
  ZV_OPERATIONS(Clear);
}

ZV_DESCRIBE(Test, Component) {
  ZV_FIELDS(onCreate, onStart, onEnable, onDisable, onDestroy);
  ZV_OPERATIONS(TestFunction, TestBoolFunction, TestFloatFunction, TestIntFunction, TestStringFunction);
}

}  // namespace zv
