/*
 * Leads the launch from the store's answer to the game scene. UpdateGate asks for update
 * information; the answer opens the update window or goes straight on to CheckOBB, which opens the
 * expansion file window or loads the game. The windows continue the chain from their scene events:
 * declining an update leads to CheckOBB, and the file's download ends in DownloadComplete. A stage
 * that has nothing to offer, or no window to offer it in, passes on to the next.
 */
#include "foundation/startup/update_gate.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"

namespace zv {
namespace {

using InAppUpdates::Main;

constexpr int kGameSceneIndex = 1;
constexpr double kFileCheckSeconds = 0.5;
constexpr const char* kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";
constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

struct GateState {
  Main::States current = Main::States::ResponseInfo;
};

// With several windows of the type, the last one found wins. Null is logged here, so callers need
// only move on to their next stage.
ProgressWindow* LastWindow(ProgressWindow::Types type) {
  ProgressWindow* last = nullptr;
  for (ProgressWindow* window : Scenes::FindAll<ProgressWindow>()) {
    if (window->Type == type) last = window;
  }
  if (!last) Log::Error("<InAppUpdates> No window of the type " + EnumName(type));
  return last;
}

}  // namespace

Main::States Main::currentState() {
  return state<GateState>().current;
}

void Main::UpdateInfoComplete(const AppUpdateAnswer& operation) {
  // Set before the error is looked at, so this state means that an answer came, not that it was a
  // good one.
  state<GateState>().current = States::InfoResponsed;
  if (!operation.error.empty()) {
    Log::Error("<InAppUpdates> [UpdateInfoComplete] Error Get Update Info: " + operation.error);
  } else if (operation.info.updateAvailable) {
    if (auto* window = LastWindow(ProgressWindow::Types::Update))
      return window->InitAppUpdate(operation.info);
  }
  CheckOBB();
}

void Main::CheckOBB() {
  auto* downloader = FindService<ExpansionFileDownloader>();
  if (!downloader) {
    Log::Info("OBB Downloader Not Support On This Platform");
  } else if (!CheckFiles(*downloader)) {
    if (auto* window = LastWindow(ProgressWindow::Types::OBB)) return window->InitObb(*downloader);
  }
  LoadGame();
}

bool Main::CheckFiles(const ExpansionFileDownloader& downloader) {
  if (!downloader.Folder()) {
    Log::Warning("External storage is not available!");
    return false;
  }
  const auto file = downloader.MainFile();
  // With an error code the check reports an unreadable path as false instead of throwing.
  std::error_code unreadable;
  return file && std::filesystem::is_regular_file(*file, unreadable);
}

void Main::LoadGame() {
  Scenes::Load(kGameSceneIndex);
  // The launch screen comes up in the next frame, which need not wait for the frame rate.
  app().HurryNextFrame();
}

void UpdateGate::OnStart() {
  // Without a store service the launch doesn't go on to CheckOBB from here; what follows is up to
  // the handlers of onNoStore.
  if (!Main::AppUpdateManager()) return onNoStore.Invoke();
  Main::AppUpdateManager()->RequestUpdateInfo(Bind(this, Main::UpdateInfoComplete));
}

void ProgressWindow::InitAppUpdate(const AppUpdateInfo& offered) {
  info = offered;
  InitEvent.Invoke();
}

void ProgressWindow::StartUpdateDownload() {
  DownloadStart.Invoke();
  request = service<AppUpdateService>().StartFlexibleUpdate(info, /*allowAssetPackDeletion=*/false);
  StartRoutine(Progress(request));
}

// The request is taken by value, so the routine shares ownership and can go on reading it even if
// the member `request` is replaced.
Routine ProgressWindow::Progress(std::shared_ptr<const AppUpdateRequest> download) {
  while (!download->done) {
    ProgressFloat.Invoke(static_cast<float>(RoundToInt(download->downloadProgress)));
    // Scaled before it is rounded, so a fraction of 0.426 reads "43%".
    ProgressString.Invoke(std::to_string(RoundToInt(download->downloadProgress * 100)) + "%");
    co_await NextFrame();
  }
  // Set before the event, so that its handlers already see the flag.
  downloadComplete = true;
  DownloadComplete.Invoke();
}

void ProgressWindow::CompleteUpdate() {
  service<AppUpdateService>().CompleteUpdate();
  CloseApplication();
}

void ProgressWindow::DeclineUpdate() {
  Main::CheckOBB();
}

void ProgressWindow::InitObb(ExpansionFileDownloader& obbDownloader) {
  // Only a pointer is kept, so the downloader must outlive this window's use of it.
  m_obbDownloader = &obbDownloader;
  InitEvent.Invoke();
}

void ProgressWindow::StartObbDownload() {
  auto& permissions = service<Permissions>();
  if (permissions.IsGranted(kReadStorage) && permissions.IsGranted(kWriteStorage))
    return StartObbWithPermissions();
  permissions.Request({kReadStorage, kWriteStorage},
                      Bind(this, [this](const std::string& permission) { PermissionGranted(permission); }));
}

void ProgressWindow::PermissionGranted(const std::string& /*permission*/) {
  StartObbWithPermissions();
}

void ProgressWindow::StartObbWithPermissions() {
  // Each granted permission leads here, and the game must be loaded only once.
  const bool first = m_obbDownloader && !std::exchange(obbStarted_, true);
  // The file is looked for again now that a permission has been granted; if it is there, no
  // download starts.
  if (first && Main::CheckFiles(*m_obbDownloader)) return Main::LoadGame();
  if (first) {
    DownloadStart.Invoke();
    StartRoutine(OBBProcessChecker());
  }
  // A later grant gets here too: it fetches again while the file is missing, but starts no second
  // routine and no second DownloadStart.
  if (m_obbDownloader && !Main::CheckFiles(*m_obbDownloader)) m_obbDownloader->Fetch();
}

Routine ProgressWindow::OBBProcessChecker() {
  while (!Main::CheckFiles(*m_obbDownloader)) co_await Wait(kFileCheckSeconds);
  // Ends with the event alone and doesn't load the game. The LoadGame operation described below
  // lets the scene do that.
  DownloadComplete.Invoke();
}

void ProgressWindow::CloseApplication() {
  app().RequestQuit();
}

void ProgressWindow::Hide() {
  object->Destroy();
}

ZV_DESCRIBE(UpdateGate, Component) {
  ZV_FIELDS(onNoStore);
}

ZV_ENUM(ProgressWindow::Types, Update, OBB);

ZV_DESCRIBE(ProgressWindow, Component) {
  ZV_FIELDS(Type, InitEvent, ProgressFloat, ProgressString, DownloadStart, DownloadComplete);
  ZV_OPERATIONS(StartUpdateDownload, CompleteUpdate, DeclineUpdate, StartObbDownload, CloseApplication, Hide);
  type.Operation("LoadGame", &Main::LoadGame);
}

}  // namespace zv
