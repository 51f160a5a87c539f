/*
 * Runs several games in lockstep against one relay, with a LossyProxy between each game and the
 * relay. The network alone advances the shared clock, once per frame, before any game is stepped.
 */
#include "support/test_network.hpp"

#include "platform/realtime/realtime.hpp"

namespace zv {

TestNetwork::TestNetwork() : relay_("127.0.0.1", 0, clock_) {}

TestGame& TestNetwork::AddGame(LineQuality quality, TestSetup setup) {
  setup.clock = clock_;
  // Seeds lie 1000 apart, which leaves room for the increments of each game's restarts: by default
  // the third game starts at 2001.
  setup.seed += 1000 * seats_.size();
  // 127.0.1.n for the n-th game, 127.0.2.k for those that share address k.
  const auto home = quality.sharedAddress > 0
                        ? 0x7f000200u + static_cast<std::uint32_t>(quality.sharedAddress)
                        : 0x7f000101u + static_cast<std::uint32_t>(seats_.size());
  // Added only after the seed and address are worked out, as both count the earlier seats: the
  // first game sees 0 and gets 127.0.1.1.
  Seat& seat = seats_.emplace_back();
  seat.line = std::make_unique<LossyProxy>(relay_.Port(), *clock_, setup.seed, home);
  seat.line->quality = quality;
  seat.game = std::make_unique<TestGame>(std::move(setup));
  Plug(seat);
  return *seat.game;
}

TestNetwork::Seat& TestNetwork::SeatOf(const TestGame& game) {
  return *std::ranges::find_if(seats_, [&](const Seat& seat) { return seat.game.get() == &game; });
}

void TestNetwork::Plug(Seat& seat) {
  seat.game->Enter();
  Realtime::Settings() = {"test", seat.line->Address(), false};
}

void TestNetwork::Step(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    clock_->Advance(kTestFrame);
    for (Seat& seat : seats_) {
      if (!seat.frozen) {
        seat.game->Step();
        // The step may have made the game choose a region, so it is pointed back at its own line.
        Plug(seat);
      }
      // Frozen games keep their line running, so packets under way still move.
      seat.line->Pump();
    }
    if (!relayKilled_) relay_.Pump();
    // This second pass picks up what the relay has just sent, without waiting for the next frame.
    for (Seat& seat : seats_) seat.line->Pump();
  }
}

void TestNetwork::Run(double seconds) {
  Step(RoundToInt(seconds / kTestFrame));
}

bool TestNetwork::RunUntil(TestGame& game, const std::function<bool()>& condition, double seconds) {
  for (int frames = RoundToInt(seconds / kTestFrame);; --frames) {
    game.Enter();
    const bool holds = condition();
    if (holds || frames <= 0) return holds;
    Step();
  }
}

}  // namespace zv
