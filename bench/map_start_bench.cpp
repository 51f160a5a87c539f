#include <benchmark/benchmark.h>

#include "engine/render/screen.hpp"
#include "progression/maps/map_catalogue.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

/// From the tap that launches a packaged map, in a game that has not played it yet, to the first drawn frame
/// in which the player can be steered. Every frame between is drawn too; the game would wait out their
/// remainder.
void TapToControl(benchmark::State& bench) {
  int frames = 0;
  for ([[maybe_unused]] auto _ : bench) {
    TestGame game;
    LaunchToMenu(game);
    Tap(game, "SoloButton");
    Tap(game, MapsList::Maps().front()->displayName());
    HoldDown(game, "ZU VREL");
    Screen::Capture();

    const auto tapped = std::chrono::steady_clock::now();
    Lift(game);
    for (frames = 1; !HasControl() && frames < 600; ++frames) {
      Screen::Capture();
      game.Step();
    }
    Screen::Capture();
    bench.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - tapped).count());
    if (!HasControl()) bench.SkipWithError("The map never came up");
  }
  bench.counters["frames"] = frames;
}
BENCHMARK(TapToControl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace zv
