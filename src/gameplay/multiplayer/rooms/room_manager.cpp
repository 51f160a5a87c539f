/*
 * Takes a run from the wish for a map to a joined room, then watches over that room. A search
 * starts after a short delay, its answer leads to joining a listed room or creating one, and the
 * realtime callbacks report the outcome. Offline play, chosen or forced by a lost connection, uses
 * a hidden room instead. Mode, cached rooms, listeners and master timer live in state shared with
 * the lobby code; the map, the pending search and the awaited-room flag belong to the component.
 * In a room, every frame checks whether the master has gone silent.
 */
#include "gameplay/multiplayer/rooms/room_manager.hpp"

#include <fmt/format.h>

#include "backend/social/social_api.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "foundation/startup/scene_loader.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/multiplayer/rooms/matchmaking.hpp"
#include "gameplay/multiplayer/rooms/room_manager_state.hpp"
#include "platform/realtime/wire/password.hpp"

namespace zv {

ZV_DESCRIBE(MultiplierMainManager, Component) {
  ZV_FIELDS(baseSceneName, MasterTTL);
  ZV_OPERATIONS(Disconnect, LeaveRoom);
}

namespace {

// Suffixes run from 0 to 99,999, without leading zeros.
constexpr int kRoomNumbers = 100'000;
constexpr double kSearchDelaySeconds = 1;

RoomManagerState& State() {
  return state<RoomManagerState>();
}

UserInfo UserOf(const RoomPlayer& player) {
  return {player.actor, player.nick};
}

/// Visits the listeners that serve the current room type. One that throws does not keep the rest waiting.
void TellListeners(const std::function<void(IMultiplierListener&)>& tell) {
  State().listeners.ForEach([&](IMultiplierListener& listener) {
    if (!MultiplierMainManager::CurrentModeIsOneOf(listener.ControlledTypes())) return;
    Guarded("MultiplierMainManager", [&] { tell(listener); });
  });
}

NetworkView* ViewFor(const Object* target, std::string_view operation) {
  NetworkView* view = MultiplierMainManager::GetView(target);
  // GetView has already logged the object; this adds the operation that needed it.
  if (!view) Debugger::Error(fmt::format("<MultiplierMainManager> [{}] Target view is null", operation));
  return view;
}

}  // namespace

// Null when there is no manager, which LeaveRoom and StartCheckRoutine allow for.
MultiplierMainManager* MultiplierMainManager::Instance() {
  return FindInstance<MultiplierMainManager>();
}

void MultiplierMainManager::OnCreate() {
  // Runs and returns to the menu load other scenes, and the callbacks and routines of this
  // component must live through that.
  KeepAcrossScenes::Activate(object);
  Realtime::AddListener(this);
  Realtime::EventReceived().Connect(this, &RealtimeEventReceived);
}

RoomType MultiplierMainManager::CurrentMode() {
  return State().currentMode;
}

// Only notes the mode: it neither leaves a room nor touches the connection.
void MultiplierMainManager::SetCurrentMode(RoomType mode) {
  State().currentMode = mode;
}

bool MultiplierMainManager::CurrentModeIsOneOf(const std::vector<RoomType>& types) {
  // An empty list matches no mode, so a listener without types hears nothing through
  // TellListeners.
  return std::ranges::count(types, CurrentMode()) > 0;
}

bool& MultiplierMainManager::spectatorModeEnabled() {
  return State().spectatorModeEnabled;
}

bool& MultiplierMainManager::RecieveRpcAllowed() {
  return State().recieveRpcAllowed;
}

void MultiplierMainManager::RegisterListener(Ref<IMultiplierListener> listener) {
  State().listeners.Add(listener);
  // The JoinSucceed test keeps a listener that already knows from being told again.
  if (!listener->JoinSucceed() && IsInRoom()) listener->SetJoinSucceed(true);
}

// Getting a room.

void MultiplierMainManager::TryFindAndConnectToRoom(std::string map) {
  const Ref<MultiplierMainManager> self = Instance();
  // Kept in the component, because the search starts later and a failed join repeats it with the
  // same map.
  self->map_ = std::move(map);
  // A solo run never sees the lobby, and the name may have been edited since the lobby was joined.
  Realtime::SetNickName(SocialApiMain::GetLocalUserName(true));
  if (CurrentMode() == RoomType::offline) return self->GenerateOflineRoom();
  Debugger::Log(
      fmt::format("<MultiplierMainManager> [OnJoinedLobby] Count of Player On Server: {}; Timescale: {}",
                  TotalPlayers(), ToText(app().time.scale)));
  // An earlier fallback may have left offline mode on, and the search needs it off.
  Realtime::SetOfflineMode(false);
  self->SearchSoon();
}

void MultiplierMainManager::SearchSoon() {
  // A search that is still waiting is replaced, so that two never ask for a room side by side.
  search_.Stop();
  search_ = StartRoutine(LobbyWaiting());
}

Routine MultiplierMainManager::LobbyWaiting() {
  co_await Wait(kSearchDelaySeconds);
  // Cleared first, because TryToFindRoom can end in SearchSoon, whose Stop would otherwise hit the
  // routine that is still running here.
  search_ = {};
  TryToFindRoom();
}

void MultiplierMainManager::TryToFindRoom() {
  Debugger::Log("<MultiplierMainManager> [TryToFindRoom] Try To Find Room With Map: " + map_);
  const auto respond = Bind(this, [this](const mm_RoomClass& answer) { MatchMakingResponse(answer); });
  if (CurrentMode() != RoomType::race) {
    mm_Main::GetRoom(map_, respond, "", static_cast<int>(RoomType::standardMP));
  } else if (const auto chosen = RaceChoice::Current().targetRoomInfo) {
    // If the chosen room is no longer listed or doesn't pass the filters, the answer is a new race
    // room on the same map.
    mm_Main::GetRoom(map_, respond, chosen->id, static_cast<int>(RoomType::race));
  } else {
    MatchMakingResponse(mm_Main::GenerateNewRoom(map_));
  }
}

// Tests the mode and connection afresh, as both may have changed during the delay before the
// search. The order counts: offline play needs no connection, and only a client that is ready may
// join or create.
void MultiplierMainManager::MatchMakingResponse(const mm_RoomClass& roomClass) {
  if (CurrentMode() == RoomType::offline) return GenerateOflineRoom();
  // The answer is dropped: once the lobby is reached, or given up for offline play, the reloaded
  // run starts over.
  if (!Realtime::IsOnline()) return ConnectToLobby(&ReloadRun);
  if (!Realtime::IsReady()) {
    Debugger::Log("[MultiplierMainManager] <MatchMakingResponse> Connected but not ready. Asking again.");
    return SearchSoon();
  }
  if (roomClass.Room) return JoinListedRoom(*roomClass.Room);
  CreateRoomFor(roomClass.Map);
}

void MultiplierMainManager::JoinListedRoom(const RoomListing& room) {
  // Noted before the request, so that OnJoinRoomFailed knows which room to strike from the list.
  lastRoonName_ = room.name;
  const std::string lock = RoomProperties::Read(room).value_or(RoomProperties()).password.value_or("");
  const bool racing = CurrentMode() == RoomType::race;
  // Only races have passwords to prove; in other modes the proof is empty.
  const std::string proof = racing ? wire::MakeProof(lock, RaceChoice::Current().enteredRoomPassword) : "";
  // False means that the request wasn't even made, so no callback will follow and the player is
  // told here. While it is true, a disconnect gives the run an offline room.
  awaitingRoom_ = Realtime::JoinRoom(room.name, proof);
  if (awaitingRoom_) return;
  ConnecetionErrorMessage("Join Room Error");
  Debugger::Error("[MultiplierMainManager] <MatchMakingResponse> Join Room Error");
}

void MultiplierMainManager::CreateRoomFor(const std::string& map) {
  const std::string name = GenerateRoomId("room_");
  Debugger::Log(fmt::format(
      "[MultiplierMainManager] <MatchMakingResponse> Try To Create New Room For Map [{}] With Name [{}]", map,
      name));
  awaitingRoom_ = Realtime::CreateRoom(name, NewRoomOptions(map, CurrentMode()), typed_Lobby);
  if (awaitingRoom_) return;
  ConnecetionErrorMessage("Create Room Error");
  Debugger::Error("[MultiplierMainManager] <MatchMakingResponse> Create Room Error");
}

void MultiplierMainManager::GenerateOflineRoom() {
  SetCurrentMode(RoomType::offline);
  // The wait ends here, or a later disconnect would make a second offline room.
  awaitingRoom_ = false;
  // A spectator would have nobody to watch alone, so no room is made.
  if (spectatorModeEnabled()) return Scenes::Load(baseSceneName);
  Realtime::SetOfflineMode(true);
  RoomOptions options;
  options.visible = false;
  options.open = false;
  Realtime::CreateRoom(GenerateRoomId("ofline_"), options, typed_Lobby);
}

std::string MultiplierMainManager::GenerateRoomId(const std::string& prefix) {
  std::string name;
  // Draws again while the name is in the cached list, as with "room_42" when that room is known.
  // The cache shows only what the lobby has reported, so the relay may still refuse a name.
  do {
    name = prefix + std::to_string(app().Rng().Range(0, kRoomNumbers));
  } while (RoomsArray().contains(name));
  return name;
}

void MultiplierMainManager::ReloadRun() {
  SceneLoader::RestartCurrent();
}

void MultiplierMainManager::LeaveRoom() {
  if (MultiplierMainManager* self = Instance()) {
    // A search left running would pull the player into a room after leaving, and a wait left open
    // would make an offline room at the next disconnect.
    self->search_.Stop();
    self->awaitingRoom_ = false;
  }
  // With fewer than 2 players the local one is the last, so the room is struck from the cache
  // without waiting for the lobby's update. This must come before the leave, while the room can
  // still be read.
  if (IsInRoom() && CurrentRoomPlayers() < 2) State().rooms.erase(Realtime::Room()->name);
  Realtime::LeaveRoom();
}

void MultiplierMainManager::OnJoinedRoom() {
  Debugger::Log(fmt::format("<MultiplierMainManager> [OnJoinedRoom] Room Name: {}; Player Count: {}",
                            Realtime::Room()->name, CurrentRoomPlayers()));
  // IsInstanceSource answers for the current room only, so spawns from the last one are forgotten.
  State().localInstances.clear();
  lastRoonName_.clear();
  // The wait is settled before the listeners are told, so that one which leaves or searches again
  // starts from a clean state.
  awaitingRoom_ = false;
  TellListeners([](IMultiplierListener& listener) { listener.SetJoinSucceed(true); });
}

void MultiplierMainManager::OnCreateRoomFailed(std::int16_t, const std::string& message) {
  Debugger::Warning("<MultiplierMainManager> [OnCreateRoomFailed] " + message);
  // The run still awaits its room, so the disconnect gives it an offline one.
  Disconnect();
}

void MultiplierMainManager::OnJoinRoomFailed(std::int16_t code, const std::string& message) {
  Debugger::Error("<MultiplierMainManager> [OnJoinRoomFailed] " + message);
  awaitingRoom_ = false;
  // Without a noted name there is no listing to strike and nothing to retry, so the player gets
  // the message and its code.
  if (lastRoonName_.empty()) return ConnecetionErrorMessage(fmt::format("{} [{}]", message, code));
  // Struck out so that the repeated search doesn't pick the same room again. When no candidate is
  // left, the matchmaker answers with a new room and the retries end.
  State().rooms.erase(lastRoonName_);
  TryFindAndConnectToRoom(map_);
}

void MultiplierMainManager::ConnecetionErrorMessage(const std::string& error) {
  // The scene name is copied, so the action doesn't depend on this component when the pop-up
  // closes.
  const auto toMenu = [scene = baseSceneName] { Scenes::Load(scene); };
  // A close button runs the pop-up's close action too.
  MessageManager::GenerateMessage("Connection Error", error, {{.name = "Close", .isCloseButton = true}},
                                  toMenu, 0, "ErrorPopUp");
}

// In the room.

void MultiplierMainManager::OnPlayerEnteredRoom(const RoomPlayer& player) {
  TellListeners(
      [&](IMultiplierListener& listener) { listener.MSPlayerConnectionChanged(UserOf(player), true); });
}

void MultiplierMainManager::OnPlayerLeftRoom(const RoomPlayer& player) {
  TellListeners(
      [&](IMultiplierListener& listener) { listener.MSPlayerConnectionChanged(UserOf(player), false); });
}

bool MultiplierMainManager::IsInRoom() {
  return Realtime::InRoom();
}

bool MultiplierMainManager::IsMaster() {
  return Realtime::IsMaster();
}

UserInfo MultiplierMainManager::Master() {
  return UserOf(Realtime::MasterPlayer());
}

UserInfo MultiplierMainManager::LocalUser() {
  return UserOf(Realtime::LocalPlayer());
}

UserInfo MultiplierMainManager::Sender() {
  return UserOf(Realtime::Sender());
}

// The client cleans a nick as it enters the room's list, and the relay takes none longer than a nick may be.
const std::string* MultiplierMainManager::NickOf(int actor) {
  const RoomPlayer* player = Realtime::Room() ? Realtime::Room()->Find(actor) : nullptr;
  return player ? &player->nick : nullptr;
}

// Gives 0 outside a room, where there is no player list to read.
int MultiplierMainManager::CurrentRoomPlayers() {
  return IsInRoom() ? static_cast<int>(Realtime::Room()->players.size()) : 0;
}

// The master drives races and the shared record, so a silent one stalls the whole room.

void MultiplierMainManager::MasterTest() {
  // The master doesn't time itself, and outside a room there is nobody to time.
  if (!IsInRoom() || IsMaster()) return;
  State().masterTimer += DeltaTime();
  // Every client times the master, but only the one that FindNewMaster names may claim. With
  // players listed as 1, 2 and 3 and 1 as the silent master, 2 claims after 1.5 seconds at the
  // default MasterTTL, while 3 finds that it isn't its turn.
  if (State().masterTimer <= MasterTTL || FindNewMaster() != LocalUser().id) return;
  Realtime::ClaimMaster();
  // Starts the timer again, or the claim would be repeated each frame until the switch is
  // reported.
  MasterOnline();
}

// Takes the first listed player who isn't the master, or 0 if there is none. It reads the room
// unchecked, so it may only be called inside one.
int MultiplierMainManager::FindNewMaster() {
  for (const RoomPlayer& player : Realtime::Room()->players) {
    if (player.actor != Realtime::Room()->master) return player.actor;
  }
  return 0;
}

void MultiplierMainManager::MasterOnline() {
  State().masterTimer = 0;
}

void MultiplierMainManager::RealtimeEventReceived(int sender) {
  // Any event from the master proves that it is alive; those of other players don't count.
  // IsInRoom comes first because the room is read after it.
  if (IsInRoom() && sender == Realtime::Room()->master) MasterOnline();
}

void MultiplierMainManager::OnMasterClientSwitched(const RoomPlayer& master) {
  Debugger::Log(fmt::format("<MultiplierMainManager> [OnMasterClientSwitched] Master Switched to {} [{}]",
                            master.nick, master.actor));
  // The new master gets the full MasterTTL, whatever time its predecessor had used up.
  MasterOnline();
}

// Networked objects.

Object* MultiplierMainManager::MPInstantiate(const std::string& templateName, Vec3 position, Quat rotation,
                                             int) {
  Object* spawned = Realtime::Instantiate(templateName, position, rotation);
  // Only a spawn that succeeded is recorded, for IsInstanceSource to find.
  if (spawned) State().localInstances.emplace_back(spawned);
  return spawned;
}

void MultiplierMainManager::MPDestroy(Object* target) {
  Realtime::Destroy(target);
}

NetworkView* MultiplierMainManager::GetView(const Object* target) {
  NetworkView* view = target ? target->Get<NetworkView>() : nullptr;
  if (!view) {
    Debugger::Error("<MultiplierMainManager> [GetView] No networked view on " +
                    (target ? target->name : "null"));
  }
  return view;
}

bool MultiplierMainManager::IsMine(const Object* target) {
  const NetworkView* view = ViewFor(target, "IsMine");
  return view && view->IsMine();
}

bool MultiplierMainManager::IsInstanceSource(const Object* target) {
  // Goes by the record of spawns and not by the view, so unlike IsMine it needs no NetworkView and
  // logs no error. Null is ruled out before the search, as an entry that has become null would
  // match it.
  return target && std::ranges::count(State().localInstances, target, &Ref<Object>::Get) > 0;
}

void MultiplierMainManager::SendRPC(const Object* target, const std::string& methodName, RpcTarget targets,
                                    Value::List parameters) {
  // Without a view the call is dropped, and the errors in the log are the only sign of it.
  if (NetworkView* view = ViewFor(target, "SendRPC"))
    Realtime::Call(*view, methodName, targets, std::move(parameters));
}

void MultiplierMainManager::SendRPC(const Object* target, const std::string& methodName,
                                    const RoomPlayer& targetPlayer, Value::List parameters) {
  if (NetworkView* view = ViewFor(target, "SendRPC")) {
    Realtime::Call(*view, methodName, targetPlayer.actor, std::move(parameters));
  }
}

}  // namespace zv
