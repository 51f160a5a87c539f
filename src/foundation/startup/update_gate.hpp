#pragma once

#include "engine/scene/component.hpp"
#include "platform/store/delivery.hpp"

namespace zv {
namespace InAppUpdates {

/// The way into a game that a store delivers: an update on offer, then the expansion file, then the game.
class Main {
 public:
  enum class States : std::uint8_t { ResponseInfo, InfoResponsed };

  static States currentState();
  /// Null when no store delivers this game.
  static AppUpdateService* AppUpdateManager() { return FindService<AppUpdateService>(); }

  static void UpdateInfoComplete(const AppUpdateAnswer& operation);
  static void CheckOBB();
  /// Whether the main expansion file is on the device.
  static bool CheckFiles(const ExpansionFileDownloader& downloader);
  /// Loads the second scene of the scene order.
  static void LoadGame();
};

}  // namespace InAppUpdates

/// Asks the store for an update when it starts.
class UpdateGate : public Component {
 public:
  Event<> onNoStore;

 private:
  void OnStart() override;
};

/// Drives the window that offers an update, or the one that offers the expansion file.
class ProgressWindow : public Component {
 public:
  enum class Types : std::uint8_t { Update, OBB };

  Types Type = Types::Update;
  Event<> InitEvent;
  Event<float> ProgressFloat;  ///< The downloaded fraction, rounded to 0 or 1.
  Event<std::string> ProgressString;
  Event<> DownloadStart;
  Event<> DownloadComplete;

  AppUpdateInfo info;
  bool downloadComplete = false;
  std::shared_ptr<const AppUpdateRequest> request;
  ExpansionFileDownloader* m_obbDownloader = nullptr;

  void InitAppUpdate(const AppUpdateInfo& offered);
  void StartUpdateDownload();
  /// Has the store install the update, and quits.
  void CompleteUpdate();
  void DeclineUpdate();

  void InitObb(ExpansionFileDownloader& obbDownloader);
  void StartObbDownload();

  void CloseApplication();
  void Hide();

 private:
  Routine Progress(std::shared_ptr<const AppUpdateRequest> download);
  void PermissionGranted(const std::string& permission);
  void StartObbWithPermissions();
  Routine OBBProcessChecker();

  bool obbStarted_ = false;
};

}  // namespace zv
