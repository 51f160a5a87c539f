/*
 * Measures how fast a fixed scene is drawn at several quality levels. The scene comes from a text
 * description, is filled up with blocks in code, and is stepped and saved as a picture before the
 * timing loop begins. Each timed iteration then changes one label, steps the game and draws.
 */
#include <benchmark/benchmark.h>

#include "engine/render/quality.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/text.hpp"
#include "support/screenshot.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

constexpr const char* kCourse = R"(
StaticBatch: {}
children:
  - {name: Eye, position: [0, 1.7, -3], rotation: [15, 0, 0], Camera: {fieldOfView: 75}}
  - {template: Kit/Block, scale: [10, 1, 12]}
  - name: Hud
    Canvas: {}
    Rect: {}
    children:
      - {name: Time, Rect: {anchor: top, size: [360, 96], pos: [0, -24]}, Image: {color: "#10142099", radius: 24},
         children: [{name: Seconds, Rect: {}, Text: {size: 56, align: center}}]}
      - {name: Speed, Rect: {anchor: bottom, size: [400, 80]}, Text: {text: "Speed: 8.25", size: 44, align: center}}
      - {name: Record, Rect: {anchor: top-left, size: [480, 80], pos: [24, -24]}, Text: {text: "Record: 21.4 s"}}
      - {name: Pause, Rect: {anchor: top-right, size: 96, pos: [-24, -24]}, Image: {color: "#10142099", radius: 24},
         children: [{name: Glyph, Rect: {size: 56}, Icon: {sprite: ui/pause}}]}
)";

/// Whole frames, drawn to their end, of 500 blocks in view under a HUD at 1280x720; by quality level.
void FiveHundredBlocks(benchmark::State& timer) {
  TestGame game;
  Quality::SetLevel(static_cast<int>(timer.range(0)));
  Object* course = Spawn(kCourse);
  // Starts at 1 because the course text already holds one block, which makes 500 in all.
  for (int i = 1; i < 500; ++i) {
    Object* block = Instantiate(LoadTemplate("Kit/Block"), course);
    // Integer division puts 15 blocks in a row, with rows 6 apart: block 37 lands at x 0, y 1, z
    // 22.
    block->SetPosition(Vec3((i % 15 - 7) * 6, i * 7 % 5 - 3, 10 + i / 15 * 6));
    block->SetLocalScale(Vec3(3, 1 + i % 3, 3));
  }
  auto* seconds = course->Find("Seconds")->Get<Text>();
  game.Step();
  Screenshot(game, "five_hundred_blocks.png");
  for (auto _ : timer) {
    seconds->text = fmt::format("{:.2f} s", app().time.now);
    game.Step();
    Screen::Draw();
  }
  // A rate counter is divided by the elapsed time, which is wall time here because of UseRealTime.
  timer.counters["fps"] =
      benchmark::Counter(static_cast<double>(timer.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FiveHundredBlocks)
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
