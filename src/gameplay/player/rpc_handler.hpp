#pragma once

#include <functional>

#include "engine/core/value.hpp"
#include "engine/scene/component.hpp"

namespace zv {

class NetworkView;
class Text;
class VRelController;

/// On every player: keeps the list of those who watch it, and takes its states and its finish from its owner.
class RPCHandler : public Component {
 public:
  int playersCount = 0;
  std::vector<std::string> playersList;        ///< The spectators' names, in the order they came.
  std::vector<Ref<NetworkView>> playersViews;  ///< Their objects.
  Ref<Text> host_View, host_List;

  VRelController* MVRelController() const;

  // To the spectators. Only the local player sends, and not in a race.
  void SyncSpeedAndTime(float speed, float time) const;
  void PListSync() const;
  void TimeStart(float time) const;
  void TimeStop(float time) const;
  void WantForShow() const;

  // A spectator speaks only for its own spectator object, under its own name in the room, and is listed once:
  // the nick it sends is not used. A player's own client also drops the entries of one who has left the room.
  void RPC_Connect(const std::string& nick, int viewId);
  void RPC_Disconnect(const std::string& nick, int viewId);

  // These count only from the player's owner.
  void RPC_SyncState(int cluster, const std::string& name) const;
  void RPC_SyncOperation(int clusterType, const std::string& name) const;
  void RPC_UserFinished(const std::string& time) const;

 protected:
  void OnStart() override;

 private:
  std::vector<int>
      playersOwners_;  ///< The actor number of each entry's owner, also after its object has gone.

  bool CanBeWatched() const;
  /// Takes off the entries that `which` picks, given the view and its owner's actor number; tells how many.
  std::size_t DropWatchers(const std::function<bool(const Ref<NetworkView>&, int)>& which);
  void TellSpectators(const std::string& method, const Value::List& arguments) const;
  void ShowSpectators();
};

}  // namespace zv
