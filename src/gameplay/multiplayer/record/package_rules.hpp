#pragma once

#include "gameplay/multiplayer/record/room_record.hpp"

namespace zv {

/// The sender as the room knows it: the name its lines go under.
UserInfo Publisher(int sender);

/// The packages of one call that were refused. A call is logged once, with the first reason and the count,
/// so that a call of thousands of refused packages can't fill the log that a bug report sends.
class Refusals {
 public:
  /// That the sender may not change the package of that id.
  std::nullopt_t NotTheirs(std::string_view id, int sender);
  /// A refusal for what honest games never send: an error.
  std::nullopt_t Refuse(std::string reason);
  /// That the sender's runner is too far from a pick-up that the call empties in its name.
  std::nullopt_t OutOfReach(std::string_view id, int sender);
  /// Whether the call has shown its sender far from a pick-up already. Looking for a runner costs a walk of
  /// the scene, and a call may name every pick-up of the map, so it is looked for once a call.
  bool ShowedOutOfReach() const { return outOfReach_; }
  /// Once the whole call has been looked at, as far as the sender may still make lines.
  void Log(int sender) const;

 private:
  std::nullopt_t Add(std::string reason, bool error);

  int count_ = 0;
  bool error_ = false;
  bool outOfReach_ = false;
  std::string first_;
};

/// Whether the package is the state of an object of that player's, whether or not the object is still here.
bool IsObjectOf(std::string_view id, int actor);
/// What a player other than the master may keep in the record for all of its objects together: spawning
/// and removing objects must not let it fill the record that every joiner is sent.
inline constexpr std::size_t kMostMemberObjectBytes = 16 * 1024;

/// What `sender` may leave under the package's id in the room's record, given what the record holds:
/// the chat history only grows by the sender's own messages, an object's package is the master's or that
/// of the owner of an object that is here, a pick-up is emptied by its collector or the master, and any
/// other package is the master's. Beside the chat, a package of another player than the master is small.
/// Null, noted in `refusals`, when the sender may not change it.
std::optional<std::string> AdmittedValue(const RoomUpdatesController::InfoPackage* known,
                                         const RoomUpdatesController::InfoPackage& package, int sender,
                                         Refusals& refusals);

}  // namespace zv
