#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How a store delivers the game: its updates and its expansion file. Every answer comes on the main thread.
namespace zv {

class App;

/// What the store knows of a newer version.
struct AppUpdateInfo {
  bool updateAvailable = false;
  int availableVersionCode = 0;
};

/// The store's answer to the question for an update.
struct AppUpdateAnswer {
  std::string error;  ///< The name of the error code; empty when all went well.
  AppUpdateInfo info;
};

/// An update that downloads while the game runs. The store keeps it up to date.
struct AppUpdateRequest {
  bool done = false;
  float downloadProgress = 0;  ///< From 0 to 1.
};

/// The store's in-app updates.
class AppUpdateService {
 public:
  virtual ~AppUpdateService() = default;
  virtual void RequestUpdateInfo(std::function<void(const AppUpdateAnswer&)> answer) = 0;
  virtual std::shared_ptr<const AppUpdateRequest> StartFlexibleUpdate(const AppUpdateInfo& info,
                                                                      bool allowAssetPackDeletion) = 0;
  /// Installs what was downloaded.
  virtual void CompleteUpdate() = 0;
};

/// Fetches the large data file that a store delivers beside the app. A desktop's content lies beside the
/// program, so its App is handed none.
class ExpansionFileDownloader {
 public:
  virtual ~ExpansionFileDownloader() = default;
  /// Null when the device's storage is not available.
  virtual std::optional<std::filesystem::path> Folder() const = 0;
  /// Null while it is not known.
  virtual std::optional<std::filesystem::path> MainFile() const = 0;
  virtual void Fetch() = 0;
};

/// What the player has allowed the game to do on the device.
class Permissions {
 public:
  virtual ~Permissions() = default;
  virtual bool IsGranted(const std::string& permission) const = 0;
  /// Asks the player. `granted` hears each one that is allowed, and nothing of the others.
  virtual void Request(const std::vector<std::string>& permissions,
                       std::function<void(const std::string&)> granted) = 0;
};

/// A desktop is updated from outside, so its store reports no update; and it needs no permissions.
void ProvideDesktopDelivery(App& app);

}  // namespace zv
