#include <benchmark/benchmark.h>

#include "engine/render/quality.hpp"
#include "engine/render/screen.hpp"
#include "progression/maps/map_catalogue.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

/// Whole frames of a shipped map at its start, with the HUD and the start hint over it, at 1280x720 and the
/// default quality, drawn as fast as they come; one run for each map of the catalogue.
void ShippedMap(benchmark::State& timer) {
  TestGame game;
  LaunchToMenu(game);
  const MapRecord map = MapsList::Maps().at(static_cast<size_t>(timer.range(0)));
  timer.SetLabel(map->id);
  if (!StartMap(game, map->id)) return timer.SkipWithError("The map never came up");
  game.Run(1);
  EXPECT_EQ(Quality::Level(), 2);
  for (auto _ : timer) {
    game.Step();
    Screen::Draw();
  }
  timer.counters["fps"] =
      benchmark::Counter(static_cast<double>(timer.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ShippedMap)
    ->DenseRange(0, 9)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
