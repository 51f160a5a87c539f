/*
 * Carries one attempt at a map from asking for a room to leaving it. Outside a race, the join
 * spawns the player or a spectator, and MapLoaded then places it at the start or at a checkpoint.
 * The timers and the last checkpoint are kept in application state, and player_ and spectator_ say
 * who is in the scene. In a race, OnFrame decides whether the runner must stand at the start. The
 * ways out cover the screen and pause the player before the room or the scene changes.
 */
#include "gameplay/player/run/game_manager.hpp"

#include "backend/http/http_client.hpp"
#include "engine/core/describe.hpp"
#include "engine/input/desktop.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/log/debugger.hpp"
#include "gameplay/multiplayer/race/race_match.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/course/course_parts.hpp"
#include "gameplay/player/hud/game_ui.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/globals.hpp"
#include "gameplay/player/run_analytics.hpp"
#include "gameplay/player/sound/music.hpp"
#include "gameplay/player/spectator/spectator.hpp"
#include "gameplay/player/spectator/spectator_screen.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/menu/menu_shell.hpp"

namespace zv {
namespace {

using Rooms = MultiplierMainManager;

// The time between covering the run and taking it down in ReturnToMenu.
constexpr double kExitSeconds = 0.1;

struct RunVariables {
  float recordTimer = 0;
  float alottedTimer = 0;
  int lastRespawnPoint = 0;
};

void ClearFlags() {
  Globals::Dead() = Globals::Finish() = false;
}

void Place(Object& target, const Object& place) {
  target.SetPosition(place.Position());
  target.SetRotation(place.Rotation());
}

// Lets the controller go directly, not through PauseOff, so the flags are not looked at here. Both
// callers clear them first. With only a spectator there is no controller, and just the dead screen
// goes.
void RunAgain() {
  if (GameUI::Instance()) GameUI::Instance()->DeadScreenOff();
  VRelController* controller = GameManager::Controller();
  if (!controller) return;
  controller->Reset();
  controller->IsPaused(false);
}

// The address and the path are joined with nothing between them, so the callers pass a path with a
// leading slash.
void OpenWebPage(std::string_view path) {
  Desktop::OpenUrl(hnet_Main::SelectedRegion().ApiUrl + std::string(path));
}

}  // namespace

ZV_DESCRIBE(GameManager, Component) {
  ZV_FIELDS(isTestMode, view_canvas, loadingPan, PreloadCamera);
  ZV_OPERATIONS(gameRestart, gameExit, gameNext, SpectateMode, PauseOn, PauseOff, openTerms, openPrivacy);
}

GameManager* GameManager::Instance() {
  return FindInstance<GameManager>();
}

float& GameManager::RecordTimer() {
  return state<RunVariables>().recordTimer;
}

float& GameManager::AlottedTimer() {
  return state<RunVariables>().alottedTimer;
}

int& GameManager::LastRespawnPoint() {
  return state<RunVariables>().lastRespawnPoint;
}

void GameManager::ResetVariables() {
  const MapRecord map = MapsManager::LastMapToLoad();
  // Assigning a whole new value also sends the fields not named here back to their defaults, so
  // the run time and the last checkpoint become 0. With no map the allotted time is 0 too.
  state<RunVariables>() = {.alottedTimer = map ? map->allottedFinsihTime : 0};
}

bool GameManager::IsTestMode() {
  return Instance() && Instance()->isTestMode;
}

Object* GameManager::PlayerSpawnPoint() {
  GameManager* self = Instance();
  if (!self) return nullptr;
  // The search by tag runs only while the reference is empty, so a spawn point that comes with a
  // late map is found by a later call.
  if (!self->spawnPoint_) self->spawnPoint_ = Scenes::FindWithTag(kSpawnTag);
  return self->spawnPoint_;
}

Object* GameManager::PlayerLocal() {
  return Instance() ? Instance()->player_ : nullptr;
}

VRelController* GameManager::Controller() {
  return PlayerLocal() ? PlayerLocal()->Get<VRelController>() : nullptr;
}

Object* GameManager::SpectatorLocal() {
  return Instance() ? Instance()->spectator_ : nullptr;
}

VRelSpectator* GameManager::Spectator() {
  return SpectatorLocal() ? SpectatorLocal()->Get<VRelSpectator>() : nullptr;
}

// Coming into the room.

void GameManager::OnStart() {
  // Where the room is joined already, as when the run's scenes are loaded again, the player is placed at
  // once; a map that came as an object is in place by now.
  Rooms::RegisterListener(this);
  const bool spectator = Rooms::spectatorModeEnabled();
  GameUI::Instance()->respSplash->SetActive(false);
  ShowScreenFor(spectator);
  // A spectator waits behind the cover until SpawnSpectator takes it off.
  if (spectator) loadingPan->SetActive(true);
  Rooms::TryFindAndConnectToRoom(MapsManager::LastMapName());
}

std::vector<RoomType> GameManager::ControlledTypes() const {
  return {RoomType::offline, RoomType::standardMP, RoomType::race};
}

void GameManager::SetJoinSucceed(bool value) {
  _joinSucceed = value;
  // Joining a race room spawns nobody here.
  if (Rooms::CurrentMode() != RoomType::race) GeneratePlayer(Rooms::spectatorModeEnabled());
}

// The spawn has to come before MapLoaded, which places whatever player_ or spectator_ then holds.
// Passing true makes a spawn that gave nothing show up in the log.
void GameManager::GeneratePlayer(bool spectator) {
  ShowScreenFor(spectator);
  spectator ? SpawnSpectator() : SpawnPlayer();
  MapLoaded(true);
}

void GameManager::ShowScreenFor(bool spectator) const {
  GameUI::Instance()->object->SetActive(!spectator);
  view_canvas->SetActive(spectator);
}

void GameManager::SpawnPlayer() {
  // This must come before the exchange below: Spectator() finds its component through spectator_,
  // which is null from then on.
  if (spectator_) Spectator()->ResetTargetView();
  if (spectator_) Rooms::MPDestroy(std::exchange(spectator_, nullptr));
  if (player_) Rooms::MPDestroy(std::exchange(player_, nullptr));
  GameUI::UpdateDisplays();
  player_ = Spawn("FPSControllerVrel", "playa_local");
}

// Both references are emptied before the new object is made, so a player and a spectator are not
// held side by side.
void GameManager::SpawnSpectator() {
  if (player_) Rooms::MPDestroy(std::exchange(player_, nullptr));
  if (spectator_) Rooms::MPDestroy(std::exchange(spectator_, nullptr));
  obmanka2::Instance()->UpdateDisplays();
  spectator_ = Spawn("FPSControllerSpectator", "spectator_local");
  loadingPan->SetActive(false);
}

Object* GameManager::Spawn(const std::string& templateName, const std::string& name) const {
  // The manager's own place serves only until MapLoaded moves the object.
  Object* spawned = Rooms::MPInstantiate(templateName, object->Position(), object->Rotation());
  if (spawned) spawned->name = name;
  return spawned;
}

void GameManager::MapLoaded(bool debug) {
  if (!Rooms::IsInRoom()) return;
  Object* target = player_ ? player_ : spectator_;
  if (!target) {
    if (debug) Debugger::Error("<GameManager> [MapLoaded] PlayerLocal == null");
    return;
  }
  if (!PlayerSpawnPoint()) return Debugger::Error("<GameManager> [MapLoaded] PlayerSpawnPoint == null");

  MusicInGame::SelectPlayList("levels");
  // SelectPlayList changes nothing when "levels" is already the current playlist, so this call is
  // what brings a different track on a repeated run.
  MusicInGame::AutoGenClip();
  const auto checkpoints = Scenes::FindAll<respawnTrigger>();
  respawn_point.assign(checkpoints.begin(), checkpoints.end());
  // playerRespawn finds a checkpoint by its position in this list, so number 2 means the one with
  // the second lowest id.
  std::ranges::sort(respawn_point, {}, [](const auto& checkpoint) { return checkpoint->respawnID; });
  playerRespawn(target);
}

void GameManager::MSPlayerConnectionChanged(const UserInfo& user, bool connected) {
  VRelController* controller = Controller();
  if (!controller) return;
  // One who has left can no longer sign off, so this client does it. The id fills the view id's
  // place, and RPCHandler reads it as an actor number when the call comes from its own client.
  if (!connected) return Rooms::SendRPC(player_, "RPC_Disconnect", RpcTarget::all, {user.name, user.id});
  if (!Rooms::spectatorModeEnabled()) controller->TotalSync();
}

// During the run.

void GameManager::OnFrame() {
  // heldAtStart_ falls while there is no race or the race is gathering, so that the next round
  // asks for a new hold. If HoldsPlayers gives true, true, false, the first two frames hold and
  // the third lets the runner go. If no true frame was seen, the first false frame still holds
  // once.
  const RaceGameManager::RaceInfo* race = RaceGameManager::Info();
  if (!race || race->Gathering()) {
    heldAtStart_ = false;
    return;
  }
  VRelController* controller = Controller();
  if (!controller) return;
  if (RaceGameManager::HoldsPlayers()) {
    heldAtStart_ = true;
    return HoldAtStart(*controller);
  }
  // A game that hung through the hold would race from wherever it had walked to while the others waited.
  if (!std::exchange(heldAtStart_, true)) HoldAtStart(*controller);
}

void GameManager::HoldAtStart(VRelController& controller) {
  // This sets the last checkpoint to 0, so the respawn of a dead runner below leads to the start
  // and not to a checkpoint. That respawn is there to clear the flags and the dead screen.
  ResetController(player_);
  if (Globals::Dead()) playerRespawn(player_);
  controller.Reset();
  controller.LaunchController();
}

void GameManager::playerRespawn(Object* target) {
  Debugger::Log("playerRespawn");
  ClearFlags();
  // With 3 checkpoints and the last reached being 2, index 1 is used. With an empty list the
  // result is 0, and the run begins again from the start. Only that branch resets the clock; a
  // respawn at a checkpoint lets it stand.
  const int reached = std::min(LastRespawnPoint(), static_cast<int>(respawn_point.size()));
  if (reached < 1) {
    ResetController(target);
  } else {
    Place(*target, *respawn_point[reached - 1]->Point());
  }
  RunAgain();
}

// The variables are reset even when there is no target or spawn point to place it at.
void GameManager::ResetController(Object* target) {
  if (target && PlayerSpawnPoint()) Place(*target, *PlayerSpawnPoint());
  ResetVariables();
}

void GameManager::gameRestart() {
  ClearFlags();
  ResetController(player_);
  RunAgain();
}

void GameManager::setRespawn(int number, Object* reacher) {
  // After checkpoint 3, touching 1, 2 or 3 changes nothing and shows no splash.
  if (!VRelController::LocalOn(reacher) || number <= LastRespawnPoint()) return;
  LastRespawnPoint() = number;
  if (GameUI::Instance()) GameUI::Instance()->ShowCheckpointSplash();
}

void GameManager::PauseOn() {
  if (Controller()) Controller()->IsPaused(true);
}

// A player whose run has not started is held by the start gate, so it needs no pause to stand still.
void GameManager::PauseOff() {
  // A dead or finished player stays paused. Respawn and restart clear both flags and then lift the
  // pause themselves.
  if (Controller() && !Globals::Dead() && !Globals::Finish()) Controller()->IsPaused(false);
}

// Leaving.

// The player stands still from here on: let go on the finish, it would finish a second time.
void GameManager::CoverRun() const {
  loadingPan->SetActive(true);
  PauseOn();
}

void GameManager::gameExit() {
  if (const VRelController* controller = Controller()) {
    Logging("ExitAfterDeath: ", MapsManager::LastMapName(), std::to_string(controller->curdies));
  }
  CoverRun();
  StartRoutine(ReturnToMenu());
}

Routine GameManager::ReturnToMenu() {
  co_await Wait(kExitSeconds);
  ClearFlags();
  StoredSettings::Flush();
  // The scale belongs to the application, so the menu would otherwise take over the run's value.
  app().time.scale = 1;
  Rooms::LeaveRoom();
  UIMain::isSecondOpen() = true;
  Scenes::Load("Menu");
}

void GameManager::gameNext() {
  const MapRecord next = MapsManager::GenerateNextMap(NextMapGenerateType::CommonSection);
  // Decided before anything is covered, as gameExit does its own covering.
  if (!next) return gameExit();
  PreloadCamera->SetActive(true);
  CoverRun();
  ClearFlags();
  StoredSettings::Flush();
  // The record is copied into the callback, which therefore stays valid if it is called after
  // gameNext has returned.
  const auto load = [next] { MapsManager::StartLoadingMap(next); };
  if (Rooms::CurrentMode() != RoomType::offline) return Rooms::ReconectToLobby(load);
  Rooms::LeaveRoom();
  load();
}

void GameManager::SpectateMode(bool value, bool reconnect) {
  const Ref<GameManager> self = Instance();
  self->PreloadCamera->SetActive(true);
  self->CoverRun();
  // Set before the reconnect, because OnStart and SetJoinSucceed read it to choose between player
  // and spectator. Without `reconnect` nothing is spawned or loaded here, and the cover stays on.
  Rooms::spectatorModeEnabled() = value;
  if (reconnect) Rooms::ReconectToLobby(&Rooms::ReloadRun);
}

void GameManager::Logging(const std::string& action, const std::string& info, const std::string& moreInfo) {
  LogRunEvent(action, info, moreInfo);
}

void GameManager::openTerms() {
  OpenWebPage("/ZuVrel/termsofuse.htm");
}

void GameManager::openPrivacy() {
  OpenWebPage("/ZuVrel/privacypolicy.htm");
}

}  // namespace zv
