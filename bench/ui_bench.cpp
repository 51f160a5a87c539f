#include <benchmark/benchmark.h>

#include "engine/render/draw_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

/// All that a screen full of widgets costs a frame before it reaches OpenGL.
void UiGalleryFrame(benchmark::State& bench) {
  TestGame game;
  Scenes::Load("Gallery");
  game.Step(2);
  DrawList list;
  for ([[maybe_unused]] auto _ : bench) {
    game.Step();
    list.Clear();
    Canvas::DrawAll(list);
  }
  bench.counters["batches"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(UiGalleryFrame)->Unit(benchmark::kMicrosecond);

/// The same screen drawn at 1280x720 and read back.
void UiGalleryDraw(benchmark::State& bench) {
  TestGame game;
  Scenes::Load("Gallery");
  game.Step(2);
  Screen::Capture();
  for ([[maybe_unused]] auto _ : bench) benchmark::DoNotOptimize(Screen::Capture());
}
BENCHMARK(UiGalleryDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zv
