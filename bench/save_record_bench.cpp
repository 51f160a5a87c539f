#include <benchmark/benchmark.h>

#include "foundation/save/saving_storage.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

constexpr int kEntries = 1000;

/// A game whose record holds a large inventory, one item in a hundred being equipped. Its log goes nowhere.
struct FullRecord {
  FullRecord() {
    SavingStorage::TotalContainer total;
    for (int i = 0; i < kEntries; ++i) {
      total.saves.push_back({"inventory_item_" + std::to_string(i), "1", {i % 3 == 0 ? "knife" : "skin"}});
      if (i % 100 == 0) total.saves.back().filters.emplace_back("selected");
    }
    SavingStorage::SaveTotal(total, SavePriority::NoSync);
  }

  TempDir folder;
  App game{{.dataDir = folder.Path(), .logSink = [](LogLevel, std::string_view) {}}};
};

void SaveRecordTryGetValue(benchmark::State& run) {
  const FullRecord record;
  for (auto _ : run) benchmark::DoNotOptimize(SavingStorage::TryGetValue("inventory_item_999"));
}
BENCHMARK(SaveRecordTryGetValue)->Unit(benchmark::kMicrosecond);

void SaveRecordTryGetValues(benchmark::State& run) {
  const FullRecord record;
  const std::vector<SaveFilter> filters{{"selected", true}, {"knife", true}};
  for (auto _ : run) benchmark::DoNotOptimize(SavingStorage::TryGetValues(filters));
}
BENCHMARK(SaveRecordTryGetValues)->Unit(benchmark::kMicrosecond);

/// With the commit at the end of the frame.
void SaveRecordSave(benchmark::State& run) {
  FullRecord record;
  int coins = 0;
  for (auto _ : run) {
    SavingStorage::Save(SaveContainer{"soft", std::to_string(++coins)});
    record.game.Step(kTestFrame);
  }
}
BENCHMARK(SaveRecordSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv
