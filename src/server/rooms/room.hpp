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
  /// Whether that connection may come in now. Each entry costs every member work and calls out of its own
  /// allowance, so a room takes newcomers at a steady pace, however many connections ask; and the places
  /// of that pace go first to those that have been in the room least lately.
  bool TakesNewcomer(wire::PeerId peer);
  /// Returns the new player's actor number.
  int Enter(wire::PeerId peer, std::string nick);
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
    double lastIn = 0;  ///< When it last came in; minus infinity when not lately.
    double since = 0;   ///< When it was first refused.
    double askedAt = 0;
    auto Rank() const { return std::pair(lastIn, since); }
  };
  static constexpr int kNobody = 0;

  void ForgetOld(double now);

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
  std::map<wire::PeerId, double> cameIn_;  ///< When each connection last came in, for a while.
  std::map<wire::PeerId, Asker> waiting_;
  int lastActor_ = 0;
  int master_ = kNobody;
  double masterHeardAt_ = 0;
};

}  // namespace zv
