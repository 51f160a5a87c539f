#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "foundation/events/state_flags.hpp"
#include "foundation/startup/scene_loader.hpp"
#include "progression/maps/map_catalogue.hpp"
#include "support/flaky_server.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

/// A sanitizer keeps freed memory aside for a while, so only the count of objects tells there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

/// About as long as a run takes; the analytics queue hands on one record a second, and a run fills it with a
/// few.
constexpr double kSecondsInAMap = 15;
constexpr int kShortLoads = 10;
constexpr int kShortRestarts = 3;
constexpr std::size_t kAllowedBytes = 16 << 20;
constexpr std::size_t kAllowedObjects = 16;

int FromEnvironment(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : otherwise;
}

/// What the game holds at a moment.
struct Footprint {
  std::size_t bytes = 0;  ///< Resident.
  std::size_t objects = 0;
  std::size_t components = 0;
};

Footprint Measure() {
  malloc_trim(0);
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages >> pages;
  Footprint footprint{.bytes = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))};
  for (const Object* root : Scenes::Roots()) {
    for (const Object* object : root->Subtree()) {
      ++footprint.objects;
      footprint.components += object->Components().size();
    }
  }
  return footprint;
}

std::string Describe(const Footprint& footprint) {
  return fmt::format("{:.1f} MB, {} objects, {} components", static_cast<double>(footprint.bytes) / (1 << 20),
                     footprint.objects, footprint.components);
}

/// Plays a map from the menu alone, and goes back.
bool LoadMapAndLeave(TestGame& game, const std::string& id) {
  if (!StartMap(game, id)) return false;
  Press(game, Key::space);
  game.Run(kSecondsInAMap);
  Press(game, Key::escape);
  return Tap(game, "Exit to menu") && game.RunUntilScene("Menu") && ClosePopUps(game);
}

/// The server goes away and the game starts over without it; the server comes back, and "Reconnect" finds it.
bool RestartAfterALostConnection(TestGame& game, FlakyServer& server) {
  server.SetLine(ServerLine::refusing);
  ConnectionRestorer::Restore();
  if (!game.RunUntilScene("auth") || !game.RunUntilScene("Menu") || !ClosePopUps(game)) return false;
  EXPECT_TRUE(StatesBasedActionManager::ConnectionProblems());
  server.SetLine(ServerLine::up);
  if (!Tap(game, "Reconnect") || !game.RunUntilScene("auth") || !game.RunUntilScene("Menu")) return false;
  game.Run(1);
  EXPECT_FALSE(StatesBasedActionManager::ConnectionProblems());
  return ClosePopUps(game);
}

TEST(Memory, StaysFlatOverMapLoadsAndRestartsAfterALostConnection) {
  const int loads = FromEnvironment("ZUVREL_MEMORY_LOADS", kShortLoads);
  const int restarts = FromEnvironment("ZUVREL_MEMORY_RESTARTS", kShortRestarts);
  TestGame game({.patience = std::chrono::milliseconds(200)});
  FlakyServer server(game);
  AllowLostConnection(game);
  ASSERT_TRUE(LaunchToMenu(game, {server.Url()}));
  ReadTheNews(game);

  std::vector<std::string> maps;
  for (const auto& map : MapsList::Maps()) maps.push_back(map->id);
  // A short run plays a few maps more often.
  maps.resize(std::clamp<std::size_t>(static_cast<std::size_t>(loads) / 3, 1, maps.size()));
  const int steps = loads + restarts;
  const int restartEvery = std::max(1, steps / std::max(1, restarts));
  const Footprint start = Measure();
  Footprint peak = start;
  Footprint now = start;
  // A restart greets the player unlike a return from a map, so each is held to its own kind.
  std::map<bool, Footprint> settled;
  for (int step = 0, loaded = 0, restarted = 0; step < steps; ++step) {
    const bool restart = restarted < restarts && (loaded == loads || step % restartEvery == 0);
    SCOPED_TRACE(restart ? fmt::format("restart {}", restarted + 1) : fmt::format("load {}", loaded + 1));
    ASSERT_TRUE(restart ? RestartAfterALostConnection(game, server)
                        : LoadMapAndLeave(game, maps[static_cast<std::size_t>(loaded) % maps.size()]));
    ++(restart ? restarted : loaded);
    now = Measure();
    peak = {std::max(peak.bytes, now.bytes), std::max(peak.objects, now.objects),
            std::max(peak.components, now.components)};
    // Each map is cached once it was played, and the first restart makes what lives across scenes anew.
    if (loaded < std::ssize(maps) || restarted == 0) continue;
    const auto [before, first] = settled.try_emplace(restart, now);
    if (first) continue;
    if (kResidentMemoryTells) {
      EXPECT_LE(now.bytes, before->second.bytes + kAllowedBytes) << Describe(now);
    }
    EXPECT_LE(now.objects, before->second.objects + kAllowedObjects) << Describe(now);
  }
  const auto warm = [&](bool restart) {
    return settled.contains(restart) ? Describe(settled.at(restart)) : std::string("-");
  };
  std::cout << fmt::format(
      "{} loads, {} restarts. Start: {}. Warmed up, back from a map: {}; after a restart: {}. Peak: {}. End: "
      "{}.\n",
      loads, restarts, Describe(start), warm(false), warm(true), Describe(peak), Describe(now));
}

}  // namespace
}  // namespace zv
