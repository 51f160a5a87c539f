#include "server/rooms/room.hpp"

#include <algorithm>
#include <cmath>

#include "platform/realtime/wire/password.hpp"

namespace zv {
namespace {

/// A member's game answers each newcomer with a few calls and each leaver with a few more, the master's
/// and a race's more than others. Two newcomers a second keep that to a small share of the 200 calls a
/// second that a game may send, and the actor numbers of a room last for hours of it. A room may still
/// fill at once.
constexpr double kNewcomersPerSecond = 2;
constexpr double kNewcomersAtOnce = 10;
/// A connection that comes and goes would take every place that the pace frees, so the places go first to
/// whoever has come into the room least often lately. A new connection costs nothing and a new address
/// does, so the address stands for whoever comes from it: a connection from one that somebody came in from
/// within this long enters only while more than half the places at once are left, and after all who ask
/// from addresses that came in less often. A game that was refused asks again a second later, and later
/// still on a slow line, so one that has not asked for this long has given up.
constexpr double kLatelySeconds = 60;
constexpr double kKeptForNewcomers = kNewcomersAtOnce / 2;
constexpr double kStillAsksSeconds = 5;

void RequireOwner(int actor, int view) {
  if (wire::OwnerOfView(view) != actor) throw DataError("it touched another player's object");
}

}  // namespace

RelayRoom::RelayRoom(wire::Host& host, const Clock& clock, wire::CreateRoom request)
    : host_(host),
      clock_(clock),
      lobby_(std::move(request.lobby)),
      room_(std::move(request.room)),
      lobbyProperties_(std::move(request.lobbyProperties)),
      newcomers_(kNewcomersPerSecond, kNewcomersAtOnce) {
  room_.removed = false;
  const Value* lock = room_.properties.Find(wire::kPasswordProperty);
  if (lock && !lock->IsString()) throw DataError("its room's password is no text");
}

wire::Listing RelayRoom::Listing() const {
  wire::Listing listing = room_;
  listing.properties = {};
  for (const std::string& key : lobbyProperties_) {
    if (const Value* value = room_.properties.Find(key)) listing.properties.Set(key, *value);
  }
  return listing;
}

std::optional<wire::Refusal> RelayRoom::Refuses(std::string_view proof) const {
  if (!room_.open || lastActor_ == wire::kMaxActor) return wire::Refusal::roomClosed;
  const Value* lock = room_.properties.Find(wire::kPasswordProperty);
  if (lock && !wire::ProofOpens(lock->AsString(), proof)) return wire::Refusal::wrongPassword;
  const std::size_t limit = room_.maxPlayers > 0 ? room_.maxPlayers : wire::kMaxRoomPlayers;
  if (members_.size() >= limit) return wire::Refusal::roomFull;
  return std::nullopt;
}

bool RelayRoom::TakesNewcomer(wire::PeerId peer, const wire::Address& from) {
  const double now = clock_.Seconds();
  ForgetOld(now);
  Asker& asker = waiting_.try_emplace(peer, Asker{from.ip, now, now}).first->second;
  asker.askedAt = now;
  const auto rank = Rank(asker, now);
  const bool anyoneFirst = std::ranges::any_of(
      waiting_, [&](const auto& other) { return other.first != peer && Rank(other.second, now) < rank; });
  const double kept = cameIn_.contains(from.ip) ? kKeptForNewcomers : 0;
  if (anyoneFirst || newcomers_.Left(now) < 1 + kept || !newcomers_.Take(1, now)) return false;
  waiting_.erase(peer);
  return true;
}

double RelayRoom::EntriesLately(std::uint32_t ip, double now) const {
  const auto cameIn = cameIn_.find(ip);
  if (cameIn == cameIn_.end()) return 0;
  return cameIn->second.count * std::exp((cameIn->second.lastIn - now) / kLatelySeconds);
}

void RelayRoom::ForgetOld(double now) {
  std::erase_if(cameIn_, [&](const auto& entry) { return now - entry.second.lastIn > kLatelySeconds; });
  std::erase_if(waiting_, [&](const auto& entry) { return now - entry.second.askedAt > kStillAsksSeconds; });
}

int RelayRoom::Enter(wire::PeerId peer, const wire::Address& from, std::string nick) {
  const double now = clock_.Seconds();
  const double entries = EntriesLately(from.ip, now) + 1;
  cameIn_[from.ip] = {now, entries};
  const int actor = ++lastActor_;
  SendToAllBut(kNobody, wire::PlayerEntered{{actor, nick}});
  members_[actor] = {peer, std::move(nick), {}};
  room_.players = static_cast<int>(members_.size());
  if (master_ == kNobody) {
    master_ = actor;
    masterHeardAt_ = clock_.Seconds();
  }

  wire::RoomJoined joined{room_, actor, master_, {}, {}};
  for (const auto& [number, member] : members_) {
    joined.members.push_back({number, member.nick});
    for (const auto& [view, object] : member.objects) joined.objects.push_back(object);
  }
  Send(actor, joined);
  return actor;
}

void RelayRoom::Leave(int actor) {
  members_.erase(actor);
  room_.players = static_cast<int>(members_.size());
  if (members_.empty()) return;
  // The new master must know that it is one by the time it hears of the leave, which it has to record.
  if (actor == master_) SwitchMaster(members_.begin()->first);
  SendToAllBut(kNobody, wire::PlayerLeft{actor});
}

void RelayRoom::Handle(int actor, wire::ClaimMaster) {
  if (actor != master_ && clock_.Seconds() - masterHeardAt_ >= kMasterSilenceSeconds) SwitchMaster(actor);
}

void RelayRoom::Handle(int actor, wire::Call call) {
  call.sender = actor;
  const int target = call.target;
  if (target == wire::Call::kOthers) return SendToAllBut(actor, std::move(call));
  Send(target, std::move(call));
}

void RelayRoom::Handle(int actor, wire::Spawn spawn) {
  RequireOwner(actor, spawn.view);
  auto& objects = members_.at(actor).objects;
  if (objects.size() >= wire::kMaxObjectsPerPlayer) throw DataError("it spawned too many objects");
  if (!objects.emplace(spawn.view, spawn).second) throw DataError("it spawned one object twice");
  SendToAllBut(actor, std::move(spawn));
}

void RelayRoom::Handle(int actor, wire::Despawn despawn) {
  RequireOwner(actor, despawn.view);
  if (members_.at(actor).objects.erase(despawn.view)) SendToAllBut(actor, despawn);
}

void RelayRoom::Handle(int actor, wire::Move move) {
  // A pose can overtake its spawn or come late from an earlier room, so a stray one is no offence.
  auto& objects = members_.at(actor).objects;
  const auto object = objects.find(move.view);
  if (object == objects.end()) return;
  object->second.pose = move.pose;
  SendToAllBut(actor, move);
}

void RelayRoom::Handle(int actor, wire::Heartbeat) {
  if (actor != master_) return;
  masterHeardAt_ = clock_.Seconds();
  SendToAllBut(actor, wire::Heartbeat{actor});
}

void RelayRoom::Handle(int actor, wire::Voice voice) {
  voice.sender = actor;
  SendToAllBut(actor, std::move(voice));
}

void RelayRoom::SwitchMaster(int actor) {
  master_ = actor;
  masterHeardAt_ = clock_.Seconds();
  SendToAllBut(kNobody, wire::MasterSwitched{actor});
}

void RelayRoom::Send(int actor, const wire::Message& message) {
  const auto member = members_.find(actor);
  if (member != members_.end())
    host_.Send(member->second.peer, wire::Encode(message), wire::IsReliable(message));
}

void RelayRoom::SendToAllBut(int actor, const wire::Message& message) {
  const Bytes packet = wire::Encode(message);
  const bool reliable = wire::IsReliable(message);
  for (const auto& [number, member] : members_) {
    if (number != actor) host_.Send(member.peer, packet, reliable);
  }
}

}  // namespace zv
