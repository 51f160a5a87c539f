/*
 * Runs this game's side of the talk with the room relay. The static methods of Realtime act on one
 * shared Client, which polls the link in the replies phase, hands each message to the On overload
 * for its type, and there brings the room and its objects up to date before listeners hear of it.
 * At the end of a frame it sends poses and the master's heartbeat. `request` holds the room
 * request whose answer is awaited, and answers that don't fit it are dropped. Offline mode fills
 * the same room state without the relay.
 */
#include "platform/realtime/realtime.hpp"

#include <map>

#include "engine/core/describe.hpp"
#include "engine/core/one_line.hpp"
#include "platform/realtime/peer_log.hpp"
#include "platform/realtime/room_objects.hpp"

namespace zv {

ZV_ENUM(DisconnectCause, byRequest, serverUnreachable, timeout, byServer, wrongVersion, protocolError);

namespace {

constexpr double kHeartbeatInterval = 0.2;
// Not 0, since an owner with that number marks a view as the scene's.
constexpr int kOfflineActor = 1;

/// A nick comes from another player's game. Shown with a line break or another control character in it,
/// or padded with blanks to wrap, it could start what reads as a line of another player's, in the chat, a
/// notice or a list.
RoomPlayer OnOneLine(RoomPlayer player) {
  player.nick = OneLine(player.nick);
  return player;
}

/// What the client has asked of the relay about a room, and is waiting to hear.
enum class Request { none, create, join, leave };

/// The client's side of the conversation with the relay.
struct Client {
  // The handlers keep `this`, so the Client must stay at one address for as long as the app can
  // run them.
  Client() {
    app().On(Phase::replies, [this] { Receive(); });
    app().On(Phase::endOfFrame, [this] { Transmit(); });
    app().OnShutdown(2, [this] { link.Close(); });
  }

  // The two parameter packs are separate so that an argument need only convert to what the
  // listener's method takes. Arguments are passed on by reference, so callers hand over copies of
  // whatever a listener could change, such as a player of the room.
  template <class... Parameters, class... Arguments>
  void Notify(void (RealtimeListener::*notice)(Parameters...), const Arguments&... arguments) {
    listeners.ForEach(
        [&](RealtimeListener& listener) { Guarded("Realtime", [&] { (listener.*notice)(arguments...); }); });
  }

  void Receive() {
    // Moves the time of the last look into heardUntil. With looks at 10.0 and 14.0, a player who
    // is reported in the second is taken to have come in at 10.0.
    heardUntil = std::exchange(receivedAt, app().time.unscaledNow);
    while (auto incoming = link.Poll()) {
      if (const auto* cause = std::get_if<DisconnectCause>(&*incoming)) {
        // Closed before the notice, so that listeners already find no room, lobby or pending
        // request.
        Close();
        Notify(&RealtimeListener::OnDisconnected, *cause);
      } else {
        std::visit([this](const auto& message) { On(message); }, std::get<wire::Message>(*incoming));
      }
    }
    // After all messages are handled, so that poses which came in this frame already count.
    objects.ShowPoses();
    link.Flush(AwaitingReply());
  }

  void Transmit() {
    if (room && !offline) {
      objects.SendPoses();
      SendHeartbeat();
    }
    link.Flush(AwaitingReply());
  }

  /// It is sent from the frame, so that a game that hangs falls silent, and one that stands still does not.
  void SendHeartbeat() {
    const double now = app().DeviceClock().Seconds();
    // Only the master sends it. The interval counts from the frame that sent the last one: after
    // 1.00, a frame at 1.15 sends nothing, one at 1.21 does, and the next is due at 1.41.
    if (room->master != local.actor || now - heartbeatAt < kHeartbeatInterval) return;
    heartbeatAt = now;
    link.Send(wire::Heartbeat{});
  }

  bool AwaitingReply() const { return request != Request::none || lobbyRequested; }
  bool MayEnter() const { return link.Welcomed() && request == Request::none && !room; }

  // The request is noted only once the message was taken by the link; after a failed send the
  // client stays free to ask again.
  bool Ask(Request kind, const wire::Message& message) {
    if (!MayEnter() || !link.Send(message)) return false;
    request = kind;
    return true;
  }

  // Reports nothing itself: Receive and Disconnect follow it with OnDisconnected, while a switch
  // of offline mode stays silent.
  void Close() {
    link.Close();
    request = Request::none;
    inLobby = lobbyRequested = false;
    listed.clear();
    ExitRoom();
  }

  void ExitRoom() {
    // The room goes first, so that code which runs as the objects are removed finds itself outside
    // a room, and the remote calls it makes are not sent.
    room.reset();
    objects.RemoveAll();
  }

  void ExitLobby() {
    lobbyRequested = false;
    // The flag is cleared before the notice, and nothing is reported when the lobby was never
    // reached. `listed` stays, for the next whole list to be compared with.
    if (std::exchange(inLobby, false)) Notify(&RealtimeListener::OnLeftLobby);
  }

  // All of the state is in place before OnJoinedRoom, because a listener may spawn at once, and
  // the new view numbers are built from local.actor. The old arrival times must go, as the same
  // actor numbers mean other players in this room.
  void Enter(CurrentRoom entered, int actor) {
    for (RoomPlayer& player : entered.players) player = OnOneLine(std::move(player));
    room = std::move(entered);
    cameInAt.clear();
    local.actor = actor;
    PeerLog::Joined();
    Notify(&RealtimeListener::OnJoinedRoom);
  }

  /// Reports that something came from this player; null when it is not in the room.
  std::optional<RoomPlayer> Heard(int actor) {
    const RoomPlayer* player = room ? room->Find(actor) : nullptr;
    if (!player) return std::nullopt;
    // A copy, since a handler of the signal may leave the room and take the player's entry with
    // it.
    const RoomPlayer sender = *player;
    eventReceived.Emit(actor);
    return sender;
  }

  void On(const wire::Welcome&) { Notify(&RealtimeListener::OnConnectedToMaster); }

  // Turns a list into changes for the listeners. If they know of A and B and a whole list brings B
  // and C, they hear of B, C and a removed A, and `listed` becomes B and C. A partial list is
  // passed on as it is and only updates `listed`.
  void On(const wire::RoomList& list) {
    std::vector<RoomListing> changes = list.rooms;
    // Rooms that ended while this client was away from the lobby were never reported as removed.
    for (const std::string& name : list.whole ? std::exchange(listed, {}) : std::vector<std::string>()) {
      if (std::ranges::count(list.rooms, name, &RoomListing::name) > 0) continue;
      changes.emplace_back().name = name;
      changes.back().removed = true;
    }
    for (const RoomListing& listing : list.rooms) {
      // Erased before it is added again, so that a room that is merely changed stays in the list
      // once.
      std::erase(listed, listing.name);
      if (!listing.removed) listed.push_back(listing.name);
    }
    Notify(&RealtimeListener::OnRoomListUpdate, changes);
    // The first whole list after a lobby request is what completes it; later ones find the flag
    // cleared and don't report the lobby again.
    if (!list.whole || !std::exchange(lobbyRequested, false)) return;
    inLobby = true;
    Notify(&RealtimeListener::OnJoinedLobby);
  }

  void On(const wire::RoomJoined& joined) {
    // LeaveRoom may have turned the request into a leave while this answer was on its way. It is
    // dropped then, and the called-off join doesn't bring the client into the room.
    if (request != Request::create && request != Request::join) return;
    request = Request::none;
    ExitLobby();
    Enter({joined.room.name, joined.room.properties, joined.members, joined.master}, joined.actor);
    // These come after OnJoinedRoom and pass through Heard like any other spawn, so an object
    // whose owner is not in the room is skipped, and so are all of them if a listener has left the
    // room by now.
    for (const wire::Spawn& spawn : joined.objects) On(spawn);
  }

  void On(const wire::RoomRefused& refused) {
    if (request != Request::create && request != Request::join) return;
    // Cleared before the notice, so that a listener can ask for another room from within it; the
    // old value still tells which of the two failures to report.
    const bool creating = std::exchange(request, Request::none) == Request::create;
    Notify(creating ? &RealtimeListener::OnCreateRoomFailed : &RealtimeListener::OnJoinRoomFailed,
           static_cast<std::int16_t>(refused.reason), std::string(wire::Explain(refused.reason)));
  }

  void On(const wire::RoomLeft&) {
    if (request != Request::leave) return;
    request = Request::none;
    Notify(&RealtimeListener::OnConnectedToMaster);
  }

  void On(const wire::PlayerEntered& entered) {
    // A player who is already listed is not added again, which keeps actor numbers unique in the
    // room.
    if (!room || room->Find(entered.member.actor)) return;
    const RoomPlayer player = OnOneLine(entered.member);
    room->players.push_back(player);
    // It came in after what this game heard before, maybe long before if this game hung: a newcomer's
    // allowance counts from then, so that what it said while this game hung is still its own to say.
    cameInAt[player.actor] = heardUntil;
    Notify(&RealtimeListener::OnPlayerEnteredRoom, player);
  }

  void On(const wire::PlayerLeft& left) {
    if (!room || !room->Find(left.actor)) return;
    // A copy, because the entry is erased next and listeners are still to be told who left. They
    // hear it last, when the player's objects and records are gone.
    const RoomPlayer player = *room->Find(left.actor);
    std::erase_if(room->players, [&](const RoomPlayer& other) { return other.actor == left.actor; });
    objects.RemoveAllOf(left.actor);
    cameInAt.erase(left.actor);
    PeerLog::Left(left.actor);
    Notify(&RealtimeListener::OnPlayerLeftRoom, player);
  }

  void On(const wire::MasterSwitched& switched) {
    if (!room || !room->Find(switched.actor)) return;
    room->master = switched.actor;
    Notify(&RealtimeListener::OnMasterClientSwitched, RoomPlayer(*room->Find(switched.actor)));
  }

  void On(const wire::Call& call) {
    // Heard comes before the search for the view: its handlers may remove objects, and the player
    // counts as heard from even when the view is gone.
    const auto sender = Heard(call.sender);
    // A call can cross its object's end, so a missing view is no error.
    NetworkView* view = objects.Find(call.view);
    if (sender && view) objects.Run(*view, call.method, call.arguments, *sender);
  }

  void On(const wire::Spawn& spawn) {
    // The message names no owner of its own; the view's number says whose it is.
    if (const auto owner = Heard(wire::OwnerOfView(spawn.view))) objects.Build(spawn, *owner);
  }

  void On(const wire::Despawn& despawn) {
    if (Heard(wire::OwnerOfView(despawn.view))) objects.Remove(despawn.view);
  }

  void On(const wire::Move& move) {
    if (Heard(wire::OwnerOfView(move.view))) objects.ReceivePose(move);
  }

  // Its whole effect is the eventReceived signal, which shows that the player is still there.
  void On(const wire::Heartbeat& heartbeat) { Heard(heartbeat.sender); }

  void On(const wire::Voice& voice) {
    if (Heard(voice.sender)) voiceReceived.Emit(voice);
  }

  /// What only games send.
  void On(const auto&) {}

  // RoomObjects sends through this same link, so its messages and the client's share one
  // connection.
  RelayLink& link = state<RelayLink>();
  RoomObjects& objects = state<RoomObjects>();
  RealtimeSettings settings;
  ListenerList<RealtimeListener> listeners;
  Signal<int> eventReceived;
  Signal<const wire::Voice&> voiceReceived;

  bool offline = false;
  bool inLobby = false;
  bool lobbyRequested = false;
  std::vector<std::string> listed;  ///< The rooms that listeners have been told of.
  Request request = Request::none;
  std::optional<CurrentRoom> room;
  std::map<int, double> cameInAt;  ///< Of the room's players who came in after this client.
  double receivedAt = 0;           ///< Game time, unscaled, of the latest look at what the relay sent.
  double heardUntil = 0;           ///< Of the look before it: what comes now came after that.
  RoomPlayer local;
  double heartbeatAt = 0;
};

Client& TheClient() {
  return state<Client>();
}

}  // namespace

// The pointer leads into `players` and holds only until that list changes.
const RoomPlayer* CurrentRoom::Find(int actor) const {
  const auto found = std::ranges::find(players, actor, &RoomPlayer::actor);
  return found == players.end() ? nullptr : &*found;
}

RealtimeSettings& Realtime::Settings() {
  return TheClient().settings;
}

void Realtime::AddListener(Ref<RealtimeListener> listener) {
  TheClient().listeners.Add(listener);
}

void Realtime::RemoveListener(const RealtimeListener* listener) {
  TheClient().listeners.Remove(listener);
}

Signal<int>& Realtime::EventReceived() {
  return TheClient().eventReceived;
}

void Realtime::Connect() {
  SetOfflineMode(false);
  Client& client = TheClient();
  if (!client.link.IsOpen()) client.link.Open(client.settings);
}

void Realtime::Disconnect() {
  Client& client = TheClient();
  // Offline mode counts as a connection here, so it is ended and reported like one.
  if (!client.link.IsOpen() && !client.offline) return;
  client.offline = false;
  client.Close();
  client.Notify(&RealtimeListener::OnDisconnected, DisconnectCause::byRequest);
}

void Realtime::SetOfflineMode(bool offline) {
  Client& client = TheClient();
  // Closes on a change only. Connect relies on this: it switches offline mode off each time, and
  // must not drop a connection that is already open.
  if (std::exchange(client.offline, offline) != offline) client.Close();
}

bool Realtime::OfflineMode() {
  return TheClient().offline;
}

bool Realtime::IsOnline() {
  return TheClient().link.Welcomed();
}

bool Realtime::IsConnected() {
  return IsOnline() || OfflineMode();
}

bool Realtime::IsReady() {
  return IsOnline() && TheClient().request == Request::none;
}

int Realtime::TotalPlayers() {
  return TheClient().link.TotalPlayers();
}

double Realtime::ServerTime() {
  return TheClient().link.ServerTime();
}

std::uint64_t Realtime::BytesReceived() {
  return TheClient().link.BytesReceived();
}

// Does not go through Ask, so `request` stays free and a room can be asked for before the first
// room list has come.
bool Realtime::JoinLobby(const std::string& lobby) {
  Client& client = TheClient();
  if (!client.MayEnter() || !client.link.Send(wire::JoinLobby{lobby})) return false;
  client.lobbyRequested = true;
  return true;
}

bool Realtime::InLobby() {
  return TheClient().inLobby;
}

bool Realtime::CreateRoom(const std::string& name, const RoomOptions& options, const std::string& lobby) {
  Client& client = TheClient();
  if (client.offline) {
    if (client.room) return false;
    // Takes effect at once: listeners hear OnJoinedRoom before this returns. Of the options, only
    // the properties matter to a room of one.
    client.Enter({name, options.properties, {{kOfflineActor, client.local.nick}}, kOfflineActor},
                 kOfflineActor);
    return true;
  }
  const RoomListing room{
      name, false, options.open, options.visible, 0, options.maxPlayers, options.properties};
  return client.Ask(Request::create,
                    wire::CreateRoom{lobby, client.local.nick, room, options.lobbyProperties});
}

bool Realtime::JoinRoom(const std::string& name, const std::string& proof) {
  Client& client = TheClient();
  return client.Ask(Request::join, wire::JoinRoom{name, client.local.nick, proof});
}

void Realtime::LeaveRoom() {
  Client& client = TheClient();
  // A create or join that is still unanswered is left too, in case the relay has already let this
  // client in.
  const bool entering = client.request == Request::create || client.request == Request::join;
  if (!client.room && !entering) return;
  // From here until RoomLeft comes, MayEnter refuses new requests, though the room and its objects
  // are dropped right away.
  if (client.link.Send(wire::LeaveRoom{})) client.request = Request::leave;
  client.ExitRoom();
  client.ExitLobby();
}

const CurrentRoom* Realtime::Room() {
  const auto& room = TheClient().room;
  return room ? &*room : nullptr;
}

void Realtime::SetNickName(std::string_view name) {
  TheClient().local.nick = wire::Clip(name, wire::kMaxNameBytes);
}

std::optional<double> Realtime::CameInAt(int actor) {
  const Client& client = TheClient();
  const auto cameIn = client.cameInAt.find(actor);
  // Leaving a room does not clear the times, only entering the next one does, so the room has to
  // be checked as well.
  if (!client.room || cameIn == client.cameInAt.end()) return std::nullopt;
  return cameIn->second;
}

RoomPlayer Realtime::LocalPlayer() {
  return TheClient().local;
}

RoomPlayer Realtime::MasterPlayer() {
  if (OfflineMode()) return LocalPlayer();
  const RoomPlayer* master = InRoom() ? Room()->Find(Room()->master) : nullptr;
  return master ? *master : RoomPlayer{};
}

bool Realtime::IsMaster() {
  return OfflineMode() || (InRoom() && Room()->master == TheClient().local.actor);
}

void Realtime::ClaimMaster() {
  if (InRoom()) TheClient().link.Send(wire::ClaimMaster{});
}

SpawnPool& Realtime::Pool() {
  return TheClient().objects.Pool();
}

void Realtime::SetPool(Ref<SpawnPool> pool) {
  TheClient().objects.SetPool(pool);
}

Object* Realtime::Instantiate(const std::string& templateName, Vec3 position, Quat rotation) {
  return TheClient().objects.SpawnOwn(templateName, position, rotation);
}

void Realtime::Destroy(Object* object) {
  TheClient().objects.DestroyOwn(object);
}

NetworkView* Realtime::FindView(int viewId) {
  return TheClient().objects.Find(viewId);
}

void Realtime::Call(NetworkView& view, const std::string& method, RpcTarget target, Value::List arguments) {
  if (target == RpcTarget::master) return Call(view, method, MasterPlayer().actor, std::move(arguments));
  Client& client = TheClient();
  // A view that has outlived its room may carry a number that is unknown now or belongs to another
  // view, and a call sent under it could reach the wrong object.
  if (client.room && FindView(view.viewId) == &view) {
    client.link.Send(wire::Call{0, wire::Call::kOthers, view.viewId, method, arguments});
  }
  // Runs here after it was sent, so that calls which the method makes in turn go out behind it.
  // That is also why the arguments were copied above.
  if (target == RpcTarget::all) client.objects.Run(view, method, arguments, client.local);
}

// A call to this client itself needs no room and runs before this returns. One to a player who has
// left is dropped silently.
void Realtime::Call(NetworkView& view, const std::string& method, int actor, Value::List arguments) {
  Client& client = TheClient();
  if (actor == client.local.actor) return client.objects.Run(view, method, arguments, client.local);
  if (client.room && client.room->Find(actor) && FindView(view.viewId) == &view) {
    client.link.Send(wire::Call{0, actor, view.viewId, method, std::move(arguments)});
  }
}

RoomPlayer Realtime::Sender() {
  return TheClient().objects.Sender().value_or(LocalPlayer());
}

bool Realtime::SentByMaster() {
  // Outside a remote call the sender is the local player, so this then tells whether that is the
  // master.
  return Sender().actor == MasterPlayer().actor;
}

void Realtime::SendVoice(std::uint16_t sequence, std::string frame) {
  if (InRoom()) TheClient().link.Send(wire::Voice{0, sequence, std::move(frame)});
}

Signal<const wire::Voice&>& Realtime::VoiceReceived() {
  return TheClient().voiceReceived;
}

}  // namespace zv
