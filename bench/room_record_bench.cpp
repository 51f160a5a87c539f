#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "foundation/util/json_manager.hpp"
#include "gameplay/loot/loot_item.hpp"
#include "gameplay/multiplayer/record/room_record.hpp"
#include "support/party.hpp"

namespace zv {
namespace {

/// A record of about this size, in small packages of the master's, as a map full of pick-ups makes it.
constexpr std::size_t kRecordBytes = 150 * 1024;

/// What a game spends on one call of another player's that changes nothing in a large record: an empty
/// group of packages (/0), one of a package that the sender may not change (/1), or the sender's chat
/// history without a new line, which is taken as it is (/2). Anyone in the room may send 200 calls a second.
void ReceivedRecordCallThatChangesNothing(benchmark::State& bench) {
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  TestGame& bob = party.AddPlayer("Bob");
  if (!party.PlayOnline(ann) || !party.PlayOnline(bob)) return bench.SkipWithError("No room");
  RoomUpdatesController::Info record = *RoomUpdatesController::Data();
  // Under ids that no part of the game reads, so that only the record's own work is measured.
  for (std::size_t bytes = 0, id = 1; bytes < kRecordBytes; ++id) {
    const ItemInfo item{static_cast<int>(id), "soft", 1, 3, true, true};
    record.packages.push_back({fmt::format("Sample_{}", id), JsonManager::ToJson(item), 0});
    bytes += JsonManager::ToJson(record.packages.back()).size();
  }
  bob.Enter();
  RoomUpdatesController::SetData(std::move(record));
  bench.counters["record_KB"] = JsonManager::ToJson(*RoomUpdatesController::Data()).size() / 1024.0;

  // Outside a call the sender is the game itself, here a member other than the master.
  const std::string calls[] = {
      R"({"packages":[]})",
      R"({"packages":[{"id":"Score","value":"1","updateCode":0}]})",
      R"({"packages":[{"id":"MessagesStorage","value":"{\"messages\":[]}","updateCode":0}]})",
  };
  const std::string& call = calls[bench.range(0)];
  RoomUpdatesController& controller = *RoomUpdatesController::Instance();
  for (auto _ : bench) controller.RoomPackagesUpdated(call);
}
BENCHMARK(ReceivedRecordCallThatChangesNothing)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv
