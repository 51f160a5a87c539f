#include "app/online_services.hpp"

#include "backend/clock/server_clock.hpp"
#include "backend/http/http_client.hpp"
#include "backend/player_standing.hpp"
#include "backend/remote_settings/remote_settings.hpp"
#include "economy/items/inventory.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/log/log_capture.hpp"
#include "foundation/resources/bundle_loader.hpp"
#include "foundation/save/server_time.hpp"
#include "platform/push/push_service.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "platform/sign_in/games_service.hpp"
#include "platform/sign_in/social_platform.hpp"
#include "progression/maps/maps_manager.hpp"
#include "server/server.hpp"

namespace zv {
namespace {

/// Server time for the save record.
class PingedServerTime final : public ServerTimeSource {
  DateTime Now() const override { return ServerTimePinger::GetDateTime(); }
  void UpdateLastDate() override { ServerTimePinger::UpdateLastDate(); }
};

/// The log's switches are remote settings.
class RemoteLogSwitches final : public LogSwitches {
  std::optional<bool> Find(std::string_view key) const override {
    return rms_Main::Exist(key) ? std::optional(rms_Main::GetBool(key)) : std::nullopt;
  }
};

/// Captured logs go to the selected region.
class RegionLogPlaces final : public LogCapturePlaces {
  std::string LogServer() const override {
    const auto& region = hnet_Main::SelectedRegion();
    return region.Region == hnet_Parameters::ApiDataClass::Regions::NONE ? "" : region.ApiUrl;
  }
  std::filesystem::path GameLog() const override { return app().Config().dataDir / "zuvrel.log"; }
};

/// The player's standing, by their inventory and their maps.
class InventoryStanding final : public PlayerStanding {
  bool IsVip() const override {
    return CustomizationMain::ItemExist("vip_membership") || CustomizationMain::ItemExist("vip_membership_2");
  }
  std::string LastMapName() const override { return MapsManager::LastMapName(); }
};

/// A server of the game's own, on a free loopback port, with its data in "server" in the data folder.
struct EmbeddedServer {
  Server server{{.dataDir = app().Config().dataDir / "server",
                 .contentDir = app().Config().contentDir,
                 .clock = app().Config().clock}};
};

void UseServer(const std::string& url) {
  hnet_Main::UseOnlyServer(url);
  BundleLoadingManager::UseServer(url);
}

}  // namespace

void ProvideOnlineServices(App& app) {
  app.Provide(MakeLocalAccountService());
  app.Provide(MakeLocalSocialPlatform());
  app.Provide(MakeInboxPushService());
  app.Provide(MakeFileRemoteConfig());
  app.Provide<ServerTimeSource>(std::make_shared<PingedServerTime>());
  app.Provide<LogSwitches>(std::make_shared<RemoteLogSwitches>());
  app.Provide<LogCapturePlaces>(std::make_shared<RegionLogPlaces>());
  app.Provide<PlayerStanding>(std::make_shared<InventoryStanding>());
}

void ConnectToServer(const GameOptions& options) {
  if (!options.serverUrl.empty()) return UseServer(options.serverUrl);
  if (!hnet_Main::ParametersAsset().ApiData.empty()) return;
  try {
    UseServer(state<EmbeddedServer>().server.Url());
  } catch (const std::runtime_error& error) {
    // Nothing answers there, so the game goes on as it does without a connection.
    Log::Error(std::string("The game's own server can't start. ") + error.what());
    UseServer("http://127.0.0.1:1");
  }
}

}  // namespace zv
