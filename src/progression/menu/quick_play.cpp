/*
 * Turns the quick play choices into a launched map or a race room, and connects to the lobby or
 * leaves it as the launch needs. QuickPlayOption writes the choices and marks itself from them,
 * and LaunchWithSelectedSettings reads them. They are kept in application state, not in a
 * component, so both classes share one set. Online launches go through TryConnectToLoby and go on
 * only in its callback; offline ones disconnect first.
 */
#include "progression/menu/quick_play.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/multiplayer/race/race_rooms.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "progression/menu/menu_shell.hpp"

namespace zv {
namespace {

struct QuickPlayChoices {
  MapLaunchType currentMapType = MapLaunchType::multiplayer;
  std::string difficulty = "beginner";
  std::string mode = "Vrel";
};

// Receives the outcome of the search for a race room. Without a room, the player is sent back to
// the menu when the pop-up closes.
void LoadRace(bool found, const MapRecord& map) {
  if (found) return MapsManager::StartLoadingMap(map);
  // A close button runs the pop-up's close action too.
  const auto toMenu = [] { Scenes::Load("Menu"); };
  MessageManager::GenerateMessage("Matchmaking Error", "No available race room! Try later!",
                                  {{.name = "Close", .isCloseButton = true}}, toMenu, 0, "ErrorPopUp");
}

}  // namespace

MapsComponentController* MapsComponentController::Instance() {
  return FindInstance<MapsComponentController>();
}

MapLaunchType& MapsComponentController::CurrentMapType() {
  return state<QuickPlayChoices>().currentMapType;
}

std::string& MapsComponentController::SDifficulty() {
  return state<QuickPlayChoices>().difficulty;
}

std::string& MapsComponentController::SMode() {
  return state<QuickPlayChoices>().mode;
}

// Takes one of three ways: a race, a random map alone, or a random map online. The callbacks
// capture nothing and read the difficulty once the lobby answers, so a choice changed during the
// wait counts.
void MapsComponentController::LaunchWithSelectedSettings() {
  if (SMode() == "Race") {
    MultiplierMainManager::spectatorModeEnabled() = false;
    // A race is played in a room, so it overrides a launch type chosen earlier.
    CurrentMapType() = MapLaunchType::multiplayer;
    return TryConnectToLoby([](bool connected) {
      if (connected) RaceRoomsManager::TryLaunchRandom(&LoadRace, {SDifficulty()});
    });
  }
  if (CurrentMapType() != MapLaunchType::multiplayer) {
    DisconnectForOffline();
    return LaunchRandomMap(SDifficulty());
  }
  TryConnectToLoby([](bool connected) {
    if (connected) LaunchRandomMap(SDifficulty());
  });
}

// Filters a copy, so the shared list stays whole. A section without maps launches nothing, and the
// launch type is whatever was chosen or calculated last.
void MapsComponentController::LaunchRandomMap(const std::string& section) {
  std::vector<MapRecord> candidates = MapsList::Maps();
  std::erase_if(candidates, [&](const MapRecord& map) { return !map->BelongsTo(section); });
  if (candidates.empty()) return;
  const int pick = app().Rng().Range(0, static_cast<int>(candidates.size()));
  MapsManager::LauncGame(candidates[pick], CurrentMapType());
}

void MapsComponentController::LaunchMap(const std::string& itemId) {
  const auto& maps = MapsList::Maps();
  const auto map = std::ranges::find_if(maps, [&](const MapRecord& each) { return each->itemId == itemId; });
  if (map != maps.end()) MapsManager::LauncGame(*map, CurrentMapType());
}

// Passes the launch type directly, so the player's own choice stays as it was. An unknown id
// returns before the disconnect and leaves the connection up.
void MapsComponentController::LaunchMapAlone(const std::string& id) {
  const MapRecord map = MapsList::GetMap(id);
  if (!map) return;
  DisconnectForOffline();
  MapsManager::LauncGame(map, MapLaunchType::singleplayer);
}

void MapsComponentController::TryConnectToLoby(std::function<void(bool)> result) {
  const auto finish = Bind(this, [this, result](bool connected) {
    if (loadingSplashScreen) loadingSplashScreen->SetActive(false);
    // The callback has to run before the section opens: ConnectOrGoBack closes the path on top,
    // which would otherwise be the new "singleplayer".
    if (result) result(connected);
    if (!connected) UIMain::GoToSection("singleplayer");
  });
  loadingSplashScreen->SetActive(true);
  MultiplierMainManager::ConnectToLobby([finish](const std::any&) { finish(true); },
                                        [finish](const std::any&) { finish(false); });
}

void MapsComponentController::ConnectOrGoBack() {
  TryConnectToLoby([](bool connected) {
    if (!connected) UIMain::Instance()->Back();
  });
}

// A connection in offline mode is left alone, since there is no server to leave.
void MapsComponentController::DisconnectForOffline() {
  if (Realtime::IsConnected() && !Realtime::OfflineMode()) MultiplierMainManager::Disconnect();
}

// Overwrites the launch type that a QuickPlayOption may have set, so that option can lose its
// mark.
void MapsComponentController::CalculateNetworkMode() {
  const bool reachable = !StatesBasedActionManager::ConnectionProblems();
  CurrentMapType() = reachable ? MapLaunchType::multiplayer : MapLaunchType::singleplayer;
}

// Unlike CurrentMapType, recalculates the type first and so changes the shared choice.
MapLaunchType MapsComponentController::CurrentType() {
  CalculateNetworkMode();
  return CurrentMapType();
}

// An option with a difficulty sets only that; its mode and launch type are ignored.
void QuickPlayOption::Choose() const {
  auto& choices = state<QuickPlayChoices>();
  if (!difficulty.empty()) {
    choices.difficulty = difficulty;
  } else {
    choices.mode = mode;
    choices.currentMapType = launchType;
  }
}

void QuickPlayOption::OnFrame() {
  const auto& choices = state<QuickPlayChoices>();
  // Mode and launch type must both match, so two options can share a mode and differ in launch
  // type alone.
  whenChosen->SetActive(difficulty.empty() ? choices.mode == mode && choices.currentMapType == launchType
                                           : choices.difficulty == difficulty);
}

ZV_DESCRIBE(MapsComponentController, Component) {
  using Self = MapsComponentController;
  ZV_FIELDS(loadingSplashScreen);
  ZV_OPERATIONS(LaunchWithSelectedSettings, LaunchRandomMap, LaunchMap, LaunchMapAlone, ConnectOrGoBack,
                DisconnectForOffline, CalculateNetworkMode);
  // A pointer to a member function drops default arguments, so a lambda makes the call without a
  // callback.
  type.Operation("TryConnectToLoby", [](Self& self) { self.TryConnectToLoby(); });
  type.Property("Difficulty", &Self::SDifficulty,
                [](Self&, const std::string& id) { Self::SDifficulty() = id; });
  type.Property("Mode", &Self::SMode, [](Self&, const std::string& mode) { Self::SMode() = mode; });
}

ZV_DESCRIBE(QuickPlayOption, Component) {
  ZV_FIELDS(difficulty, mode, launchType, whenChosen);
  ZV_OPERATIONS(Choose);
}

}  // namespace zv
