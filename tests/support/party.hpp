#pragma once

#include "support/journey.hpp"
#include "support/test_network.hpp"

namespace zv {

/// Several players of the shipped game on one relay. Taps and keys step only their own game, for a few
/// frames; whatever takes time or the network is waited for through this. Every move leaves its game the
/// current one.
class Party : public TestNetwork {
 public:
  /// A fresh install under that name, at the home screen, with the tutorial passed over.
  TestGame& AddPlayer(const std::string& name, LineQuality quality = {});
  /// The same, with the tutorial still ahead of it.
  TestGame& AddNewcomer(const std::string& name, LineQuality quality = {});

  /// Taps an entry of the home screen that needs the lobby, and waits for the lobby.
  bool OpenOnline(TestGame& game, std::string_view button);
  /// Waits until the game has a runner or a spectator of its own.
  bool AwaitSpawn(TestGame& game);
  /// Into a standard room on the first map.
  bool PlayOnline(TestGame& game);
  /// Into a new race room on the first map.
  bool CreateRace(TestGame& game, const std::string& room, const std::string& password = {});
  bool JoinRace(TestGame& game, const std::string& room);

  /// RunUntil that fails the test with what was waited for.
  bool Await(TestGame& game, std::string_view what, const std::function<bool()>& condition,
             double seconds = 20);
};

}  // namespace zv
