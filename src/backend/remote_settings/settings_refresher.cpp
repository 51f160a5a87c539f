/*
 * Starts the remote settings at launch, then watches from frame to frame for the first load and
 * runs the countdown to the next request.
 */
#include "backend/remote_settings/settings_refresher.hpp"

#include "backend/remote_settings/remote_settings.hpp"
#include "engine/core/describe.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {

ZV_DESCRIBE(rms_Behavior, Component) {
  ZV_FIELDS(onLoadingFinsih);
  ZV_OPERATIONS(Initialize);
}

void rms_Behavior::Initialize(bool connectionReached) {
  rms_Main::Init(connectionReached);
}

void rms_Behavior::OnCreate() {
  KeepAcrossScenes::Activate(object);
}

void rms_Behavior::OnFrame() {
  if (!rms_Main::Loaded()) return;
  if (!std::exchange(firstLoaded_, true)) onLoadingFinsih.Invoke(true);

  constexpr std::string_view kPeriodKey = "settings_ReRequestSettingsTimer";
  // A missing key or a 0 turns the repeated requests off, and the countdown then stands still.
  const float period = rms_Main::Exist(kPeriodKey) ? rms_Main::GetFloat(kPeriodKey) : 0;
  if (period == 0) return;
  rms_Main::UpdateTimer() -= DeltaTime();
  if (rms_Main::UpdateTimer() > 0) return;
  rms_Main::RequestData();
  // Set after RequestData, which puts DataUpdateTimer there and would overwrite the period.
  rms_Main::UpdateTimer() = period;
}

}  // namespace zv
