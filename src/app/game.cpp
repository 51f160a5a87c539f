#include "app/game.hpp"

#include "app/foundation_services.hpp"
#include "app/online_services.hpp"
#include "economy/ads/ad_connector.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/multiplayer/rooms/spawn_pool.hpp"
#include "platform/ads/placeholder_ads.hpp"
#include "platform/store/review.hpp"

namespace zv {
namespace {

constexpr std::string_view kFirstScene = "Chat";

/// Starts the services that run without a caller, right after the first scene has loaded.
struct FirstSceneHook : Tracked {
  FirstSceneHook() {
    Scenes::Loaded().Connect(this, [this](const std::string&) {
      Scenes::Loaded().Disconnect(this);
      AfterFirstScene();
    });
  }

  static void AfterFirstScene() {
    NetworkInstantiator::Init();
    AdsConnector::Main::Init();
  }
};

}  // namespace

void InstallServices() {
  ProvideFoundationServices(app());
  ProvideOnlineServices(app());
  app().Provide(MakePlaceholderAds(MessageManager::MesCanvas));
  app().Provide(MakeDesktopReviews(app().Config().dataDir / "reviews.jsonl", MessageManager::MesCanvas));
}

void StartGame(const GameOptions& options) {
  StartFoundation();
  ConnectToServer(options);
  state<FirstSceneHook>();
  Scenes::Load(kFirstScene);
  // It comes up in the first frame, which has nothing to wait for.
  app().HurryNextFrame();
}

}  // namespace zv
