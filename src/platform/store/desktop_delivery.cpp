/*
 * Answers the store's delivery calls at once with fixed results: no update, and every permission
 * granted. ProvideDesktopDelivery registers both services with the App.
 */
#include "engine/core/app.hpp"
#include "platform/store/delivery.hpp"

namespace zv {
namespace {

/// Always up to date.
class DesktopUpdates final : public AppUpdateService {
  // The default answer has an empty error and updateAvailable false, which means success without
  // an update.
  void RequestUpdateInfo(std::function<void(const AppUpdateAnswer&)> answer) override { answer({}); }
  std::shared_ptr<const AppUpdateRequest> StartFlexibleUpdate(const AppUpdateInfo&, bool) override {
    // Finished from the start, so a caller that polls done has nothing to wait for.
    return std::make_shared<AppUpdateRequest>(AppUpdateRequest{.done = true, .downloadProgress = 1});
  }
  void CompleteUpdate() override {}
};

/// Allows everything.
class DesktopPermissions final : public Permissions {
  bool IsGranted(const std::string&) const override { return true; }
  void Request(const std::vector<std::string>& permissions,
               std::function<void(const std::string&)> granted) override {
    std::ranges::for_each(permissions, granted);
  }
};

}  // namespace

void ProvideDesktopDelivery(App& app) {
  app.Provide<AppUpdateService>(std::make_shared<DesktopUpdates>());
  app.Provide<Permissions>(std::make_shared<DesktopPermissions>());
}

}  // namespace zv
