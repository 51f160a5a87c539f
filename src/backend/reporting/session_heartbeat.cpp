/*
 * Sends the server a periodic message that the session is still going. The component turns the
 * type names listed in the scene into reporter objects once, on creation, and then updates them
 * every frame; the keeper counts down its own timer and sends when it runs out.
 */
#include "backend/reporting/session_heartbeat.hpp"

#include "backend/http/http_client.hpp"
#include "backend/remote_settings/remote_settings.hpp"
#include "engine/core/describe.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {

ZV_DESCRIBE(sm_Reporter) {}
ZV_DESCRIBE(sm_SessionKeeper, sm_Reporter) {}

ZV_DESCRIBE(sm_SessionData) {
  ZV_FIELDS(newSession);
}

ZV_DESCRIBE(sm_Behavior, Component) {
  ZV_FIELDS(ConnectedBehaviors);
}

namespace {

constexpr std::string_view kPeriodKey = "metrics_SessionKeepLength";
constexpr float kDefaultPeriod = 30;

std::shared_ptr<sm_Reporter> MakeReporter(const std::string& name) {
  const TypeInfo* type = FindType(name);
  if (!type || !type->makeRecord) return nullptr;
  const std::shared_ptr<void> record = type->makeRecord();
  // The returned pointer shares ownership of the whole record while pointing at its sm_Reporter
  // part.
  return {record, static_cast<sm_Reporter*>(type->Cast(record.get(), typeid(sm_Reporter)))};
}

}  // namespace

void sm_SessionKeeper::Update() {
  const float period = rms_Main::Exist(kPeriodKey) ? rms_Main::GetFloat(kPeriodKey) : 0;
  // A missing or zero period stops the heartbeat and freezes the timer; a negative one passes and
  // falls back to 30 seconds below.
  if (period == 0) return;
  SendTimer -= DeltaTime();
  if (SendTimer > 0) return;
  Debugger::Log("<sm_SessionKeeper> [Update] Keep Message Sending As NewSession: " +
                ToText(std::any(IsNewSession)));
  SendTimer = period > 0 ? period : kDefaultPeriod;
  // The first message carries true, later ones false.
  hnet_Main::Send(RequestTypes::Session, nullptr,
                  ToValue(sm_SessionData{std::exchange(IsNewSession, false)}));
}

void sm_Behavior::OnCreate() {
  KeepAcrossScenes::Activate(object);
  for (const std::string& name : std::exchange(ConnectedBehaviors, {})) {
    if (auto reporter = MakeReporter(name)) {
      behaviors_.push_back(std::move(reporter));
    } else {
      Debugger::Error("<sm_Behavior> [OnCreate] Unknown behavior " + name);
    }
  }
}

void sm_Behavior::OnFrame() {
  for (const auto& behavior : behaviors_) behavior->Update();
}

}  // namespace zv
