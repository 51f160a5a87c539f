#include <benchmark/benchmark.h>

#include <deque>

#include "engine/resources/resources.hpp"
#include "platform/realtime/network_view.hpp"
#include "platform/realtime/wire/host.hpp"
#include "support/test_network.hpp"

namespace zv {
namespace {

constexpr int kRoomSize = 10;
constexpr int kRooms = 20;

double Percentile99(std::vector<double> values) {
  std::ranges::sort(values);
  return values.at(values.size() * 99 / 100);
}

/// What a full room of moving players costs one client: the whole of its frame, and what it downloads.
/// Targets: 0.5 ms at the 99th percentile, 15 KB a second.
void TenPlayerRoom(benchmark::State& bench) {
  TestNetwork network;
  std::vector<Object*> runners;
  TestGame* game = nullptr;
  for (int player = 0; player < kRoomSize; ++player) {
    game = &network.AddGame();
    Resources::Replace("Runner", ParseJson(R"({"name":"Runner","NetworkView":{"syncPose":true}})"));
    Realtime::Connect();
    const bool asked = network.RunUntil(*game, Realtime::IsReady) &&
                       (player == 0 ? Realtime::CreateRoom("room", {}, "") : Realtime::JoinRoom("room"));
    if (!asked || !network.RunUntil(*game, Realtime::InRoom)) return bench.SkipWithError("No room");
    runners.push_back(Realtime::Instantiate("Runner", Vec3(0), kNoRotation));
  }

  // The measured game is stepped here, and not by the network.
  network.Freeze(*game);
  const SystemClock stopwatch;
  const std::uint64_t bytesBefore = Realtime::BytesReceived();
  std::vector<double> frames;
  for (auto _ : bench) {
    for (Object* runner : runners) runner->SetPosition(runner->Position() + 0.1f * kForward);
    network.Step();
    const double start = stopwatch.Seconds();
    game->Step();
    frames.push_back(stopwatch.Seconds() - start);
    bench.SetIterationTime(frames.back());
  }
  bench.counters["frame_p99_ms"] = Percentile99(frames) * 1000;
  bench.counters["down_KB_per_s"] =
      (Realtime::BytesReceived() - bytesBefore) / 1000.0 / (frames.size() * kTestFrame);
}
BENCHMARK(TenPlayerRoom)->UseManualTime()->Iterations(3600)->Unit(benchmark::kMicrosecond);

/// A game cut down to its traffic. Its poses carry the microsecond at which they were sent.
class PoseSender {
 public:
  PoseSender(const Clock& clock, int port, int number)
      : clock_(clock), host_(clock, *wire::Resolve("127.0.0.1:" + std::to_string(port))), number_(number) {}

  bool InRoom() const { return view_ != 0; }

  void SendPose() {
    Send(wire::Move{view_, Microseconds(), {}});
    host_.Flush();
  }

  void Poll(std::vector<double>& delays) {
    while (const auto event = host_.Poll()) {
      if (event->kind == wire::HostEvent::Kind::connected) Enter(event->peer);
      if (event->kind != wire::HostEvent::Kind::received) continue;
      const wire::Message message = wire::Decode(event->packet);
      if (const auto* move = std::get_if<wire::Move>(&message)) {
        delays.push_back((Microseconds() - move->milliseconds) / 1e6);
      } else if (const auto* joined = std::get_if<wire::RoomJoined>(&message)) {
        view_ = joined->actor * wire::kViewsPerActor;
        Send(wire::Spawn{view_, "Runner", {}});
      }
    }
  }

 private:
  std::uint32_t Microseconds() const {
    return static_cast<std::uint32_t>(std::llround(clock_.Seconds() * 1e6));
  }
  void Send(const wire::Message& message) {
    host_.Send(relay_, wire::Encode(message), wire::IsReliable(message));
  }

  void Enter(wire::PeerId relay) {
    relay_ = relay;
    const std::string room = std::to_string(number_ / kRoomSize);
    Send(wire::Hello{});
    if (number_ % kRoomSize == 0) return Send(wire::CreateRoom{.room = {.name = room}});
    Send(wire::JoinRoom{.name = room});
  }

  const Clock& clock_;
  wire::Host host_;
  int number_;
  wire::PeerId relay_ = 0;
  int view_ = 0;
};

/// How long a pose takes from player to player through a busy relay, in real time. Target: under 5 ms.
void RelayWithTwoHundredClients(benchmark::State& bench) {
  const auto clock = std::make_shared<SystemClock>();
  Relay relay("127.0.0.1", 0, clock);
  relay.Start();
  std::deque<PoseSender> clients;
  std::vector<double> delays;
  for (int number = 0; number < kRooms * kRoomSize; ++number) {
    PoseSender& client = clients.emplace_back(*clock, relay.Port(), number);
    for (const double giveUpAt = clock->Seconds() + 2; !client.InRoom(); client.Poll(delays)) {
      if (clock->Seconds() > giveUpAt) return bench.SkipWithError("No room");
    }
  }

  // An iteration is one pose from everyone, spread evenly over a twentieth of a second.
  const double turn = 0.05 / clients.size();
  double dueAt = clock->Seconds();
  std::size_t sent = 0;
  for (auto _ : bench) {
    for (PoseSender& sender : clients) {
      while (clock->Seconds() < dueAt) {
        for (PoseSender& client : clients) client.Poll(delays);
      }
      sender.SendPose();
      dueAt += turn;
      ++sent;
    }
  }
  bench.counters["delay_p99_ms"] = Percentile99(delays) * 1000;
  bench.counters["delivered_percent"] = 100.0 * delays.size() / (sent * (kRoomSize - 1));
}
BENCHMARK(RelayWithTwoHundredClients)->UseRealTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
