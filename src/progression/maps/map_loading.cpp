/*
 * Runs the loading screen and places a map that came as an object. MapLoadingScene starts the load
 * and shows the download frame by frame; MapLoader later instantiates the object that the load
 * left in MapsManager.
 */
#include "progression/maps/map_loading.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/resources/bundle_loader.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {

ZV_DESCRIBE(MapLoadingScene, Component) {
  ZV_FIELDS(loadingSplashScreen, downloadingPanel, progressText, progressField);
  ZV_OPERATIONS(StopDownloading);
}
ZV_DESCRIBE(MapLoader, Component) {}

void MapLoadingScene::OnStart() {
  MapsManager::TryLoadMap();
  GameManager::ResetVariables();
}

void MapLoadingScene::OnFrame() {
  // Without a running download the splash screen simply stays up.
  if (!BundleLoadingManager::isLoading()) return;
  loadingSplashScreen->SetActive(false);
  downloadingPanel->SetActive(true);
  progressField->fillAmount = BundleLoadingManager::CalculateLoadingProgress();
  // A fill of 0.456 reads "46%".
  progressText->text = std::to_string(RoundToInt(progressField->fillAmount * 100)) + "%";
}

void MapLoadingScene::StopDownloading() {
  BundleLoadingManager::ForceStop();
  // Leaving "MapLoading" also makes LoadMapObject ignore an answer that still arrives.
  Scenes::Load("Menu");
}

void MapLoader::OnStart() {
  Log::Info("Map loaded:" + MapsManager::LastMapName());
  GameManager::Logging("InstantiateMap", MapsManager::LastMapName());
  // A map that came as its own scene has no object here, so there is nothing to instantiate or
  // report.
  if (MapsManager::LastMap() && Instantiate(MapsManager::LastMap()))
    GameManager::Instance()->MapLoaded(false);
}

}  // namespace zv
