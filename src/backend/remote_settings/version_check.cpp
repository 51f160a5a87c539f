/*
 * Compares the running version with the one that the remote settings name and decides whether the
 * launch step may end at once. Check reports success directly when there is no connection or the
 * running version is new enough. Otherwise VersionChecker goes on to IgnoreNewVersion, right away
 * for a silent check or through Announce's pop-up.
 */
#include "backend/remote_settings/version_check.hpp"

#include "backend/remote_settings/remote_settings.hpp"
#include "engine/core/describe.hpp"
#include "engine/input/desktop.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "platform/device/device.hpp"

namespace zv {

ZV_DESCRIBE(VersionController, Component) {
  ZV_FIELDS(silentCheck, iosStoreUrl, onCheckFinsih);
  ZV_OPERATIONS(Check, IgnoreNewVersion, NewVersionDelegate);
}

namespace {

/// Major and minor as one decimal number: "1.25.3" is 1.25. Null when the version is no number.
std::optional<float> RunningVersion() {
  const std::string& version = app().Config().version;
  // The second dot is looked for behind the first. "1.25" has none, so the whole text is kept; for
  // "7" the position after npos wraps round to 0, the search again finds nothing, and "7" is kept
  // too.
  return ParseFloat(version.substr(0, version.find('.', version.find('.') + 1)));
}

}  // namespace

void VersionController::Check(bool connectionReached) {
  if (!connectionReached || VersionChecker()) onCheckFinsih.Invoke(true);
}

bool VersionController::VersionChecker() {
  if (!rms_Main::Exist("gpVersion")) {
    Debugger::Log("<MainVrelManager> [VersionChecker] Key gpVersion not exist in remote settings.");
    return true;
  }
  const auto running = RunningVersion();
  // A running version that is no number passes, and so does an equal one. Running 1.25 passes for
  // a gpVersion of 1.2 and fails for 1.3.
  if (!running || rms_Main::GetFloat("gpVersion") <= *running) {
    Debugger::Log("<MainVrelManager> [VersionChecker] Version checked.");
    return true;
  }
  Debugger::Error("<MainVrelManager> [VersionChecker] Version does not match.");
  if (silentCheck) {
    IgnoreNewVersion();
  } else {
    Announce();
  }
  return false;
}

void VersionController::Announce() {
  // "Ignore" closes the pop-up, so both ways out end the step here, and only once.
  const auto onClose = Bind(this, [this] {
    NewVersionDelegate();
    IgnoreNewVersion();
  });
  MessageManager::GenerateMessage("New Version", "New Version Available. The download page will open.",
                                  {{"Download", NewVersionDelegate, false}, {"Ignore", nullptr, true}},
                                  onClose, 0, "ErrorPopUp");
}

void VersionController::NewVersionDelegate() {
  Debugger::Log("<MainVrelManager> [NewVersionDelegate] Open Application Page");
  Desktop::OpenUrl(std::string("market://details?id=") + Device::kPackageId);
}

}  // namespace zv
