/*
 * Takes a chosen map from the menu into the game. LauncGame sets the room mode, StartLoadingMap
 * stores the map and opens "MapLoading", and TryLoadMap then loads it, as a scene if one bears its
 * id and otherwise as an object. The choice and the loaded object are kept in LaunchState, which
 * the later steps read after the scene has changed.
 */
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/resources/bundle_loader.hpp"
#include "gameplay/multiplayer/race/race_rooms.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/run_analytics.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/menu/quick_play.hpp"

namespace zv {
namespace {

struct LaunchState : Tracked {
  MapRecord lastMapToLoad;
  Ref<Object> lastMap;
  // The number of the newest object request, by which older answers are told apart.
  int loads = 0;
};

void LoadMapScene(const std::string& id) {
  auto& launch = state<LaunchState>();
  // Otherwise MapLoader would find the object of an earlier map and put it into this one.
  launch.lastMap = nullptr;
  // Loads finish in the order they were asked for, so "Main" comes up on top of the map.
  if (!Scenes::LoadInBackground(id)->failed) Scenes::Load("Main", LoadMode::additive);
}

void LoadMapObject(const std::string& id) {
  auto& launch = state<LaunchState>();
  // Each request keeps its own number. If a second map is asked for while the first still loads,
  // the first answer carries 1, finds the count at 2 and is dropped.
  const auto loaded = [&launch, load = ++launch.loads](const Resource& resource, const std::string&) {
    // A download that the player has walked away from must not pull them out of what they do now.
    if (load != launch.loads || !Scenes::IsLoaded("MapLoading")) return;
    // Set before the next scene is loaded, since MapLoader reads it when it starts. It is null
    // after a failed load, which leads back to the menu.
    launch.lastMap = resource.As<Object>();
    LogRunEvent(launch.lastMap ? "Load success" : "Load error", MapsManager::LastMapName());
    Scenes::Load(launch.lastMap ? "Main" : "Menu");
  };
  RequestResource::Load(id, typeid(Object), loaded);
}

}  // namespace

MapRecord MapsManager::LastMapToLoad() {
  return state<LaunchState>().lastMapToLoad;
}

std::string MapsManager::LastMapName() {
  return LastMapToLoad() ? LastMapToLoad()->id : "";
}

Object* MapsManager::LastMap() {
  return state<LaunchState>().lastMap;
}

void MapsManager::LauncGame(const MapRecord& map, MapLaunchType mode) {
  Debugger::Log("<MapsManager> [LauncGame] Try to start map " + map->id + " with mode " + EnumName(mode));
  // Cleared on each launch, so that watching an earlier room doesn't carry over into this one.
  MultiplierMainManager::spectatorModeEnabled() = false;
  // A race goes through its room first, and loading starts only when TryLaunch calls back. The
  // lambda holds its own share of the map record, so the record outlives this call.
  if (mode == MapLaunchType::raceMapSelect || mode == MapLaunchType::raceMapJoin)
    return RaceRoomsManager::TryLaunch(map->id, [map] { StartLoadingMap(map); });
  if (mode == MapLaunchType::singleplayer) MultiplierMainManager::SetCurrentMode(RoomType::offline);
  if (mode == MapLaunchType::multiplayer) MultiplierMainManager::SetCurrentMode(RoomType::standardMP);
  StartLoadingMap(map);
}

void MapsManager::StartLoadingMap(const MapRecord& map) {
  // The splash screen belongs to the quick play menu and is skipped when the launch comes from
  // elsewhere.
  if (const auto* quickPlay = MapsComponentController::Instance())
    quickPlay->loadingSplashScreen->SetActive(true);
  // Must be stored before the scene comes up, because MapLoadingScene asks for the last map as it
  // starts.
  state<LaunchState>().lastMapToLoad = map;
  Scenes::Load("MapLoading");
}

void MapsManager::TryLoadMap(const std::string& id) {
  LogRunEvent("Try load", id);
  IsSceneExists(id) ? LoadMapScene(id) : LoadMapObject(id);
}

bool MapsManager::IsSceneExists(std::string_view name) {
  // LastMapName is empty when no map was chosen, and an empty name is never a scene.
  return !name.empty() && Scenes::Exists(name);
}

ZV_ENUM(MapLaunchType, singleplayer, multiplayer, raceMapSelect, raceMapJoin);

}  // namespace zv
