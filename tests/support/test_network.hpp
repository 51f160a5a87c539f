#pragma once

#include "server/rooms/relay.hpp"
#include "support/lossy_proxy.hpp"
#include "support/test_game.hpp"

namespace zv {

/// Several games and one room relay, on one stepped clock and over real UDP. Each frame steps every game
/// in turn and pumps the relay. Whatever region a game chooses, its rooms are on this relay. Each game
/// reaches it from an address of its own on the loopback network, as players do from their homes, unless
/// its line shares one; a connection that a test makes itself comes from 127.0.0.1.
/// Call a game's Enter before using facades on its behalf.
class TestNetwork {
 public:
  TestNetwork();

  /// A new game with its own seed, which reaches the relay through a line of that quality.
  TestGame& AddGame(LineQuality quality = {}, TestSetup setup = {});
  LineQuality& LineOf(const TestGame& game) { return SeatOf(game).line->quality; }
  /// A frozen game is not stepped, like one that hangs; one that stays frozen is as good as killed.
  void Freeze(const TestGame& game, bool frozen = true) { SeatOf(game).frozen = frozen; }
  /// The relay dies without a word.
  void KillRelay() { relayKilled_ = true; }

  void Step(int frames = 1);
  void Run(double seconds);
  /// Steps until the condition, which is asked inside that game, holds. That game is then the current one.
  [[nodiscard]] bool RunUntil(TestGame& game, const std::function<bool()>& condition, double seconds = 10);

  int RelayPort() const { return relay_.Port(); }
  const std::shared_ptr<SteppedClock>& SharedClock() const { return clock_; }

 private:
  struct Seat {
    std::unique_ptr<LossyProxy> line;
    std::unique_ptr<TestGame> game;
    bool frozen = false;
  };

  Seat& SeatOf(const TestGame& game);
  static void Plug(Seat& seat);

  std::shared_ptr<SteppedClock> clock_ = std::make_shared<SteppedClock>();
  Relay relay_;
  bool relayKilled_ = false;
  std::vector<Seat> seats_;
};

}  // namespace zv
