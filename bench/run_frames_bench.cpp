#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <thread>

#include "app/frame_loop.hpp"
#include "engine/render/screen.hpp"
#include "foundation/resources/bundle_loader.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

double Percentile99(std::vector<double> values) {
  std::ranges::sort(values);
  return values.empty() ? 0 : values.at(values.size() * 99 / 100);
}

/// Plays a map to its finish while the next one downloads, then plays the downloaded one: the finishes
/// store the record and the rewards and send them to the server. Every frame is drawn at 1280x720.
/// Reports the longest frame and the 99th percentile of those in the runs, and the process's peak memory
/// (which is this game's alone when the benchmark runs in a process of its own).
void LongestFrameOfRun(benchmark::State& bench) {
  constexpr int kFinishScreenFrames = 120;
  ReturnLargeBlocksToSystem();
  std::vector<double> frames;
  bool timing = false;
  TestGame game({.processorCount = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u)),
                 .onFrameTimed = [&](double seconds) {
                   if (timing) frames.push_back(seconds);
                 }});
  game.Enter().On(Phase::draw, [] { Screen::Draw(); });
  for ([[maybe_unused]] auto _ : bench) {
    if (!LaunchToMenu(game)) return bench.SkipWithError("No menu");
    ReadTheNews(game);
    if (!StartMap(game, "first_steps")) return bench.SkipWithError("The first map never came up");
    timing = true;
    bool downloaded = false;
    RequestResource::Load("sugar_rush", typeid(Object),
                          [&](const Resource&, const std::string&) { downloaded = true; });
    if (!FinishMap(game)) return bench.SkipWithError("The first map was not finished");
    game.Step(kFinishScreenFrames);
    if (!game.RunUntil([&] { return downloaded; })) return bench.SkipWithError("The download never ended");
    timing = false;
    Press(game, Key::escape);
    if (!game.RunUntilScene("Menu"))
      return bench.SkipWithError("The finish screen never went back to the menu");
    if (!StartMap(game, "sugar_rush")) return bench.SkipWithError("The downloaded map never came up");
    timing = true;
    if (!FinishMap(game)) return bench.SkipWithError("The downloaded map was not finished");
    game.Step(kFinishScreenFrames);
    timing = false;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  bench.counters["longest_ms"] = *std::ranges::max_element(frames) * 1000;
  bench.counters["p99_ms"] = Percentile99(frames) * 1000;
  bench.counters["frames"] = static_cast<double>(frames.size());
  bench.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(LongestFrameOfRun)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// From the launch to the end of the first drawn frame of the menu, in a game on a fresh folder. Game time
/// is stepped, so this leaves out the waits of the frame cap and of the server's replies; what a real start
/// takes is measured on the real program by bench/run, which adds this benchmark's first menu frame.
void LaunchToMenuFrame(benchmark::State& bench) {
  std::vector<double> menuFrames;
  for ([[maybe_unused]] auto _ : bench) {
    double lastFrame = 0;
    TestGame game({.onFrameTimed = [&](double seconds) { lastFrame = seconds; }});
    game.Enter().On(Phase::draw, [] { Screen::Draw(); });
    game.AllowError("no record of this player");
    const auto start = std::chrono::steady_clock::now();
    game.Launch();
    if (!game.RunUntilScene("Menu")) return bench.SkipWithError("No menu");
    bench.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    menuFrames.push_back(lastFrame);
  }
  // The first is that of a fresh process, which also compiles the menu's shaders.
  bench.counters["menu_frame_ms"] = menuFrames.front() * 1000;
  std::ranges::sort(menuFrames);
  bench.counters["menu_frame_again_ms"] = menuFrames.at(menuFrames.size() / 2) * 1000;
}
BENCHMARK(LaunchToMenuFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
