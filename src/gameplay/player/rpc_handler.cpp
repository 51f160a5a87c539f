#include "gameplay/player/rpc_handler.hpp"

#include "engine/core/allowance.hpp"
#include "engine/core/describe.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_hub.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/hud/game_ui.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/spectator/spectator.hpp"
#include "gameplay/player/states/states_controller.hpp"
#include "platform/realtime/realtime.hpp"

namespace zv {
namespace {

using Rooms = MultiplierMainManager;

Text* FindHudText(std::string_view path) {
  const Object* found = GameUI::Instance() ? GameUI::Instance()->object->Find(path) : nullptr;
  return found ? found->Get<Text>() : nullptr;
}

bool IsSendersOwn(const NetworkView* view) {
  return view && !view->IsSceneView() && view->SentByOwner();
}

/// A run takes longer than a second, and every finish is told once. One who has just come in has run nothing.
constexpr double kFinishesPerSecond = 1;
constexpr double kFinishesAtOnce = 1;
constexpr double kFinishesOnEntering = 0;
/// The most whole digits of a time that the controller writes without an exponent.
constexpr std::size_t kMostWholeDigits = 15;

/// How many more finishes each player may tell of, by actor number.
struct FinishAllowances {
  Allowances senders{kFinishesPerSecond, kFinishesAtOnce, kFinishesOnEntering};
};

bool IsDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char character) { return character >= '0' && character <= '9'; });
}

/// The HUD's time as the finishing controller writes it: seconds with at most two decimals, then " s".
bool ReadsAsRunTime(std::string_view text) {
  constexpr std::string_view kUnit = " s";
  if (!text.ends_with(kUnit)) return false;
  const std::string_view number = text.substr(0, text.size() - kUnit.size());
  const std::string_view whole = number.substr(0, number.find('.'));
  const std::string_view decimals = number.substr(std::min(whole.size() + 1, number.size()));
  const bool pointed = whole.size() < number.size();
  return !whole.empty() && whole.size() <= kMostWholeDigits && IsDigits(whole) &&
         (!pointed || (!decimals.empty() && decimals.size() <= 2 && IsDigits(decimals)));
}

/// Takes one finish out of that player's allowance; false when it has none left.
bool TakeFinishOf(int actor) {
  const double now = app().time.unscaledNow;
  return state<FinishAllowances>().senders.Of(actor, now, Realtime::CameInAt(actor)).allowance.Take(1, now);
}

}  // namespace

ZV_DESCRIBE(RPCHandler, Component) {
  ZV_REMOTE_CALLS(RPC_Connect, RPC_Disconnect, RPC_SyncState, RPC_SyncOperation, RPC_UserFinished);
}

VRelController* RPCHandler::MVRelController() const {
  return object->Get<VRelController>();
}

void RPCHandler::OnStart() {
  host_View = FindHudText("SafePadding/hostViewers");
  host_List = FindHudText("SafePadding/hostVList");
  const bool shown = !Rooms::spectatorModeEnabled() && Rooms::CurrentMode() == RoomType::standardMP;
  for (Text* text : {host_View.Get(), host_List.Get()}) {
    if (text) text->object->SetActive(shown);
  }
}

bool RPCHandler::CanBeWatched() const {
  return Rooms::CurrentMode() != RoomType::race && !Rooms::spectatorModeEnabled() &&
         VRelController::LocalOn(object);
}

void RPCHandler::TellSpectators(const std::string& method, const Value::List& arguments) const {
  if (!CanBeWatched() || !Rooms::IsInRoom()) return;
  for (const Ref<NetworkView>& view : playersViews) {
    if (view) Rooms::SendRPC(view->object, method, view->Owner(), arguments);
  }
}

void RPCHandler::SyncSpeedAndTime(float speed, float time) const {
  TellSpectators("RPC_SyncSpeed", {speed, time});
}

void RPCHandler::PListSync() const {
  TellSpectators("RPC_PListSync", {playersCount, Value::List(playersList.begin(), playersList.end())});
}

void RPCHandler::TimeStart(float time) const {
  TellSpectators("RPC_TimeStart", {time});
}

void RPCHandler::TimeStop(float time) const {
  TellSpectators("RPC_TimeStop", {time});
}

void RPCHandler::WantForShow() const {
  TellSpectators("RPC_WantForShow", {});
}

// A watcher is listed once, under the name the room gives it, whatever name its call carries.
void RPCHandler::RPC_Connect(const std::string&, int viewId) {
  NetworkView* view = Realtime::FindView(viewId);
  if (!CanBeWatched() || !IsSendersOwn(view) || !view->object->Get<VRelSpectator>()) return;
  const int actor = view->Owner().actor;
  // An entry whose object has gone makes way for the watcher's new one.
  DropWatchers([&](const Ref<NetworkView>& listed, int owner) { return owner == actor && !listed; });
  if (std::ranges::count(playersOwners_, actor) > 0) return;
  playersList.push_back(view->Owner().nick);
  playersViews.emplace_back(view);
  playersOwners_.push_back(actor);
  ShowSpectators();
}

void RPCHandler::RPC_Disconnect(const std::string&, int viewId) {
  if (!CanBeWatched()) return;
  const NetworkView* view = Realtime::FindView(viewId);
  std::size_t dropped = 0;
  if (IsSendersOwn(view)) {
    // A watcher takes off only its own entry.
    dropped = DropWatchers([&](const Ref<NetworkView>& listed, int) { return listed.Get() == view; });
  } else if (MultiplayerExtensions::IsLocal(Rooms::Sender())) {
    // One who has left the room, told of by this client's own room: the number is its actor's, not a view's.
    const CurrentRoom* room = Realtime::Room();
    if (room && room->Find(viewId)) return;
    dropped = DropWatchers([&](const Ref<NetworkView>&, int owner) { return owner == viewId; });
  }
  if (dropped > 0) ShowSpectators();
}

std::size_t RPCHandler::DropWatchers(const std::function<bool(const Ref<NetworkView>&, int)>& which) {
  std::size_t dropped = 0;
  for (std::size_t i = playersViews.size(); i-- > 0;) {
    if (!which(playersViews[i], playersOwners_[i])) continue;
    playersList.erase(playersList.begin() + static_cast<std::ptrdiff_t>(i));
    playersViews.erase(playersViews.begin() + static_cast<std::ptrdiff_t>(i));
    playersOwners_.erase(playersOwners_.begin() + static_cast<std::ptrdiff_t>(i));
    ++dropped;
  }
  return dropped;
}

void RPCHandler::ShowSpectators() {
  playersCount = static_cast<int>(playersList.size());
  std::string names;
  for (const std::string& nick : playersList) names += nick + "\n";
  if (host_View) host_View->text = "Spectators: " + std::to_string(playersCount);
  if (host_List) host_List->text = names;
  PListSync();
}

void RPCHandler::RPC_SyncState(int cluster, const std::string& name) const {
  VRelController* player = MVRelController();
  if (!player || !player->CalledByRemoteOwner() || !player->MStatesController()) return;
  player->MStatesController()->SetState(cluster, name, false);
}

void RPCHandler::RPC_SyncOperation(int clusterType, const std::string& name) const {
  VRelController* player = MVRelController();
  if (!player || !player->CalledByRemoteOwner() || !player->MStatesController()) return;
  const auto type = static_cast<StatesController::StateType>(clusterType);
  player->MStatesController()->CallOutOpperation(type, name, false);
}

// Anything else is dropped without a word: the notice would read as the sender pleases, or pile up unseen.
void RPCHandler::RPC_UserFinished(const std::string& time) const {
  if (!IsSendersOwn(object->Get<NetworkView>()) || !ReadsAsRunTime(time)) return;
  const UserInfo sender = Rooms::Sender();
  if (TakeFinishOf(sender.id)) ges_Main::Call("UserFinishedMap", {sender.name, time});
}

}  // namespace zv
