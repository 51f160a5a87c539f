#pragma once

#include <map>

#include "engine/core/allowance.hpp"
#include "platform/realtime/wire/host.hpp"

namespace zv {

/// One room of the relay: who is in it, who leads it and what they have spawned.
class RelayRoom {
 public:
  /// A claim is granted only when the relay, too, has not heard the master for this long.
  static constexpr double kMasterSilenceSeconds = 1;

  RelayRoom(wire::Host& host, const Clock& clock, wire::CreateRoom request);

  const std::string& Lobby() const { return lobby_; }
  bool Visible() const { return room_.visible; }
  bool Empty() const { return members_.empty(); }
  /// The room as the lobby may see it.
  wire::Listing Listing() const;

  /// Why a player with this proof may not come in; null when it may.
  std::optional<wire::Refusal> Refuses(std::string_view proof) const;
  /// Whether that connection, from that address, may come in now. Each entry costs every member work and
  /// calls out of its own allowance, so a room takes newcomers at a steady pace, however many connections
  /// ask; and the places of that pace go first to those from addresses that came in least often lately.
  bool TakesNewcomer(wire::PeerId peer, const wire::Address& from);
  /// That connection asks no more: it went, or is in a room.
  void Forget(wire::PeerId peer) { waiting_.erase(peer); }
  /// Returns the new player's actor number.
  int Enter(wire::PeerId peer, const wire::Address& from, std::string nick);
  void Leave(int actor);

  // What a player says to the room. Each throws DataError when no honest game would say it.
  void Handle(int actor, wire::ClaimMaster claim);
  void Handle(int actor, wire::Call call);
  void Handle(int actor, wire::Spawn spawn);
  void Handle(int actor, wire::Despawn despawn);
  void Handle(int actor, wire::Move move);
  void Handle(int actor, wire::Heartbeat heartbeat);
  void Handle(int actor, wire::Voice voice);

 private:
  struct Member {
    wire::PeerId peer = 0;
    std::string nick;
    std::map<int, wire::Spawn> objects;  ///< By view, each with its latest pose.
  };
  /// A connection that was refused a place and asks again: those that rank before it keep it out.
  struct Asker {
    std::uint32_t ip = 0;
    double since = 0;  ///< When it was first refused.
    double askedAt = 0;
  };
  /// The entries from one address, each of which counts for less as time goes on.
  struct Entries {
    double lastIn = 0;
    double count = 0;  ///< As of `lastIn`.
  };
  static constexpr int kNobody = 0;

  void ForgetOld(double now);
  /// About how many came in from that address within the last minute; 0 when none did.
  double EntriesLately(std::uint32_t ip, double now) const;
  std::pair<double, double> Rank(const Asker& asker, double now) const {
    return {EntriesLately(asker.ip, now), asker.since};
  }

  void SwitchMaster(int actor);
  void Send(int actor, const wire::Message& message);
  void SendToAllBut(int actor, const wire::Message& message);

  wire::Host& host_;
  const Clock& clock_;
  std::string lobby_;
  wire::Listing room_;
  std::vector<std::string> lobbyProperties_;
  std::map<int, Member> members_;
  Allowance newcomers_;
  std::map<std::uint32_t, Entries> cameIn_;  ///< By address.
  std::map<wire::PeerId, Asker> waiting_;
  int lastActor_ = 0;
  int master_ = kNobody;
  double masterHeardAt_ = 0;
};

}  // namespace zv
