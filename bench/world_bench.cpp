#include <benchmark/benchmark.h>

#include "engine/render/quality.hpp"
#include "engine/render/screen.hpp"
#include "gameplay/bots/bot.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

constexpr std::array kBotMaps{"dune_temple", "neon_district"};

/// Whole frames of a map with its robots, drawn at 1280x720 by quality level, while the player runs straight
/// ahead from the start. Target: 120 a second. The logic of a frame is timed apart from its drawing, which a
/// software rasteriser does here.
void MapWithBots(benchmark::State& bench) {
  TestGame game({.screenSize = {1280, 720}});
  const char* map = kBotMaps.at(bench.range(0));
  Quality::SetLevel(static_cast<int>(bench.range(1)));
  bench.SetLabel(map);
  if (!LaunchToMenu(game) || !StartMap(game, map)) return bench.SkipWithError("The map never came up");
  if (Scenes::FindAll<ZuBotAI>().empty()) return bench.SkipWithError("No robots");
  InputQueue::KeyDown(Key::w);
  std::vector<double> logic;
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    game.Step();
    logic.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    Screen::Draw();
    // A fall puts the player back at the start, and the run goes on.
    if (GameManager::PlayerLocal()->Position().y < -6) GameManager::Instance()->gameRestart();
  }
  std::ranges::sort(logic);
  bench.counters["fps"] =
      benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
  bench.counters["logic_p99_ms"] = logic.at(logic.size() * 99 / 100) * 1000;
}
BENCHMARK(MapWithBots)
    ->ArgsProduct({{0, 1}, {0, 2}})
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// A robot working out its jumps on entering a block: every landing point on the ten blocks ahead. Target:
/// under 0.2 ms.
void BotChoosesItsJump(benchmark::State& bench) {
  TestGame game;
  Scenes::Load("dune_temple");
  game.Step(2);
  ZuBotAI* bot = Scenes::FindAll<ZuBotAI>().at(0);
  auto* jumps = bot->object->Get<StrafeContainer>();
  const auto* course = FindInstance<BotsStrategyController>();
  const StrafeBlock& first = *course->strafeWays.at(0).strafeBlocks.at(0)->object->Get<StrafeBlock>();
  for (auto _ : bench) {
    jumps->Clear();
    bot->ChangeBlock(first);
    benchmark::DoNotOptimize(jumps->GetBlockMoveInfo());
  }
}
BENCHMARK(BotChoosesItsJump)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv
