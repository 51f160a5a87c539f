// The room manager's connection to the lobby, and what it knows of the rooms there.
#include <fmt/format.h>

#include "backend/social/social_api.hpp"
#include "engine/core/allowance.hpp"
#include "engine/core/app.hpp"
#include "engine/core/type.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/ui/banner_notices.hpp"
#include "gameplay/multiplayer/rooms/matchmaking.hpp"
#include "gameplay/multiplayer/rooms/room_manager_state.hpp"

namespace zv {
namespace {

constexpr float kPollSeconds = 1.5f;
// With a poll each 1.5 seconds the timer reads 1.5, 3, 4.5, 6 and 7.5, so patience runs out at the
// fifth poll, after 7.5 seconds and not 7.
constexpr float kPatienceSeconds = 7;
constexpr float kNoticeSeconds = 3;
/// The list changes whenever anybody makes, enters or leaves a room, others' rooms may have no properties,
/// and a search writes a line for each room that it passes over.
constexpr double kListLinesPerSecond = 2;
constexpr double kListLinesAtOnce = 5;

RoomManagerState& State() {
  return state<RoomManagerState>();
}

struct ListLines {
  Allowance allowance{kListLinesPerSecond, kListLinesAtOnce};
};

std::string BoolText(bool value) {
  return ToText(std::any(value));
}

// Ends the current attempt, so that no more than one of its two callbacks is called. The stored
// reconnect action stays, since the watchdog runs that one.
void ForgetCallbacks() {
  State().successEvent = nullptr;
  State().failedEvent = nullptr;
}

// Empties the slot before the call, so the action runs once and may itself store a new one through
// ConnectToLobby.
void RunReconnectAction() {
  if (const auto action = std::exchange(State().onReconnectToLobby, nullptr)) action();
}

void CountRoom(const RoomListing& room) {
  if (room.properties.IsNull()) {
    return LogTheList("<MultiplierMainManager> [OnReceivedRoomListUpdate] CustomProperties is null");
  }
  const auto properties = RoomProperties::Read(room);
  const auto& hiddenCodes = mm_Main::Parameters().displayRoomIgnoreCodes;
  if (!properties || std::ranges::count(hiddenCodes, mm_Main::CheckRoomForConnect(room)) > 0) return;

  const std::string map = properties->map.value_or("");
  // A room that states no type matches neither branch and is counted nowhere, while a standard
  // room without a map is counted under the empty name.
  if (properties->roomType == static_cast<int>(RoomType::standardMP)) {
    auto& entry = State().mapsDictionary[map];
    entry.id = map;
    entry.players += room.players;
  } else if (properties->roomType == static_cast<int>(RoomType::race)) {
    State().raceRoomsList.push_back(
        std::make_shared<RaceRoomInfo>(RaceRoomInfo{room.name, map, properties->password.value_or(""),
                                                    properties->displayName.value_or(""), room.players}));
  }
}

}  // namespace

void LogTheList(const std::string& line) {
  // Not slowed by slow motion or a pause, which don't slow the others.
  if (state<ListLines>().allowance.Take(1, app().time.unscaledNow)) Debugger::Log(line);
}

void MultiplierMainManager::RegisterLobyListener(Ref<ILobyListener> listener) {
  State().lobyListeners.Add(listener);
}

const std::map<std::string, RoomListing>& MultiplierMainManager::RoomsArray() {
  return State().rooms;
}

const std::vector<std::shared_ptr<RaceRoomInfo>>& MultiplierMainManager::RaceRoomsList() {
  return State().raceRoomsList;
}

const std::map<std::string, MultiplierSystem::MapInfo>& MultiplierMainManager::MapsDictionary() {
  return State().mapsDictionary;
}

int MultiplierMainManager::RacePlayersCount(int type) {
  int count = 0;
  for (const auto& room : RaceRoomsList()) {
    // The number in the brackets is the type that leaves the room out. With 3 players in an open
    // room and 2 in one with a password, type 1 gives 3, type 2 gives 2 and type 0 gives 5.
    if (type != (room->password.empty() ? 2 : 1)) count += room->players;
  }
  return count;
}

int MultiplierMainManager::FilteredPlayersCount() {
  int count = 0;
  for (const auto& [id, map] : MapsDictionary()) count += map.players;
  return count;
}

int MultiplierMainManager::TotalPlayers() {
  return Realtime::TotalPlayers();
}

// Holds one pair of callbacks at a time: a new attempt replaces the pair of an earlier one that is
// still unanswered. If the lobby is already reached, onSuccess runs before this returns.
void MultiplierMainManager::ConnectToLobby(MultiplierDelegate onSuccess, MultiplierDelegate onFailed) {
  Debugger::Log("Try connect to lobby: conected:" + BoolText(Realtime::IsConnected()));
  if (Realtime::InLobby()) {
    ForgetCallbacks();
    if (onSuccess) onSuccess(true);
    return;
  }
  State().successEvent = std::move(onSuccess);
  State().failedEvent = std::move(onFailed);
  Realtime::Connect();
}

void MultiplierMainManager::ConnectToLobby(std::function<void()> onReconnect) {
  // Passing no action keeps the stored one, which the watchdog counts on when it retries with
  // null.
  if (onReconnect) State().onReconnectToLobby = std::move(onReconnect);
  // Success and failure both just start the watchdog, which finds out by itself when the action
  // may run.
  ConnectToLobby(&StartCheckRoutine, &StartCheckRoutine);
}

void MultiplierMainManager::ReconectToLobby(std::function<void()> onReconnect) {
  if (!Realtime::IsOnline()) return ConnectToLobby(std::move(onReconnect));
  if (onReconnect) State().onReconnectToLobby = std::move(onReconnect);
  LeaveRoom();
  StartCheckRoutine({});
}

void MultiplierMainManager::Disconnect() {
  Realtime::Disconnect();
}

void MultiplierMainManager::StartCheckRoutine(const std::any&) {
  MultiplierMainManager* self = Instance();
  // One watchdog at a time: two would keep separate timers, and the first to end would take the
  // action.
  if (self && !self->watchdog_.Running()) self->watchdog_ = self->StartRoutine(self->CheckLeave());
}

Routine MultiplierMainManager::CheckLeave() {
  for (float connectTimer = kPollSeconds;; connectTimer += kPollSeconds) {
    co_await Wait(kPollSeconds);
    if (Realtime::IsReady() && Realtime::InLobby()) break;
    if (connectTimer >= kPatienceSeconds) {
      const std::string label = "<MultiplierMainManager> [CheckLeave] Waiting is too long. Join as offline.";
      const std::string details = fmt::format("IsConnectedAndReady: {}; InLobby: {}",
                                              BoolText(Realtime::IsReady()), BoolText(Realtime::InLobby()));
      Debugger::Error(label + " " + details);
      am_Stratum::Error(label, details);
      // An attempt that is still under way must not start another watchdog in the middle of the run.
      ForgetCallbacks();
      SetCurrentMode(RoomType::offline);
      break;
    }
    // A client that is ready but not yet in the lobby is only waited for; the retry is for one
    // that isn't ready.
    if (!Realtime::IsReady()) ConnectToLobby(nullptr);
  }
  // The handle is cleared before the action runs, because StartCheckRoutine starts nothing while
  // it is running, and the action may ask for the lobby again.
  watchdog_ = {};
  RunReconnectAction();
}

void MultiplierMainManager::OnConnectedToMaster() {
  Debugger::Log("<MultiplierMainManager> [OnConnectedToMaster] Connected to the master server");
  Realtime::JoinLobby(typed_Lobby);
}

void MultiplierMainManager::OnJoinedLobby() {
  // Copied and forgotten before it is called, because the callback may begin another attempt,
  // whose own callbacks must survive.
  const MultiplierDelegate onSuccess = State().successEvent;
  ForgetCallbacks();
  Realtime::SetNickName(SocialApiMain::GetLocalUserName(true));
  if (onSuccess) onSuccess(true);
  State().lobyListeners.ForEach([](ILobyListener& listener) { listener.OnJoinedLobby(); });
}

void MultiplierMainManager::OnLeftLobby() {
  State().lobyListeners.ForEach([](ILobyListener& listener) { listener.OnLeftLobby(); });
}

// A room that isn't among the changes keeps its cached listing. The totals are then rebuilt from
// the whole cache and not adjusted, so a room that goes from 3 to 4 players counts as 4, not 7.
void MultiplierMainManager::OnRoomListUpdate(const std::vector<RoomListing>& changes) {
  LogTheList(fmt::format("<MultiplierMainManager> [OnRoomListUpdate] Room List Updated. Get {} rooms.",
                         changes.size()));
  RoomManagerState& lobby = State();
  for (const RoomListing& room : changes) {
    if (room.open && room.visible && !room.removed) {
      lobby.rooms[room.name] = room;
    } else {
      lobby.rooms.erase(room.name);
    }
  }
  // Entries are zeroed, not erased, so a map that was seen once stays listed with no players.
  for (auto& [id, map] : lobby.mapsDictionary) map.players = 0;
  lobby.raceRoomsList.clear();
  for (const auto& [name, room] : lobby.rooms) CountRoom(room);
  lobby.lobyListeners.ForEach([](ILobyListener& listener) { listener.OnReceivedRoomListUpdate(); });
}

void MultiplierMainManager::OnDisconnected(DisconnectCause cause) {
  const MultiplierDelegate onFailed = State().failedEvent;
  ForgetCallbacks();
  if (onFailed) Guarded("MultiplierMainManager", [&] { onFailed(EnumName(cause)); });
  Realtime::SetOfflineMode(true);
  SetCurrentMode(RoomType::offline);
  CasualMessages_Main::Send("Connection Lost!", "Switched to Singleplayer", kNoticeSeconds);
  StatesBasedActionManager::ForceCall();
  // A run that was waiting for its room gets an offline one here, or it would go on waiting.
  if (awaitingRoom_) GenerateOflineRoom();
  State().rooms.clear();
  State().raceRoomsList.clear();
}

}  // namespace zv
