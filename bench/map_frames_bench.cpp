#include <benchmark/benchmark.h>

#include "engine/render/quality.hpp"
#include "engine/render/screen.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/map_catalogue.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

/// Whole frames of a shipped map as its run begins, looking down the course from the spawn point with the HUD
/// and the hands, at 1280x720 and the default quality, drawn as fast as they come; one run for each map.
void ShippedMap(benchmark::State& timer) {
  TestGame game;
  LaunchToMenu(game);
  const MapRecord map = MapsList::Maps().at(static_cast<size_t>(timer.range(0)));
  timer.SetLabel(map->id);
  if (!StartMap(game, map->id)) return timer.SkipWithError("The map never came up");
  GameManager::Controller()->LaunchController();
  game.Run(1);
  if (Quality::Level() != 2) return timer.SkipWithError("Not at the default quality");
  // The first frames compile the shaders and upload the textures.
  for (int i = 0; i < 10; ++i) Screen::Draw();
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
