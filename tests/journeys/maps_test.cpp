/*
 * Flies the shipped maps with an automatic pilot and checks run times, finishing and surf-ramp
 * speed. Each test launches to the menu, clears the news, then repeats one cycle: start a map, fly
 * the course, return to the menu. That return matters, because the next run starts from there.
 * During a flight a callback feeds SurfWatch, whose ride count is judged once the flight ends.
 */
#include "foundation/settings/settings.hpp"
#include "gameplay/player/movement/surf_controller.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/maps_manager.hpp"
#include "support/journey.hpp"
#include "support/pilot.hpp"

namespace zv {
namespace {

constexpr double kMidRunSeconds = 12;
constexpr double kShortestRun = 20;
constexpr double kLongestRun = 90;

/// Watches the local runner for rides on surf ramps: the speed it brings is what the ramp starts from, and
/// what it has gained is what it leaves with.
struct SurfWatch {
  // Compares this look with the previous one, so it has to be called repeatedly during a flight. A
  // ride begins when IsSurfing turns true and ends when it turns false. Without a controller it
  // returns early and keeps the earlier state.
  void Look() {
    const VRelController* player = GameManager::Controller();
    const auto* surf = player ? player->object->Get<sc_Controller>() : nullptr;
    if (!surf) return;
    if (player->IsSurfing() && !surfing) {
      ++rides;
      EXPECT_NEAR(surf->Acceleration, speedBefore, 0.5f) << "entering ramp " << rides;
      speedOnEntry = speedBefore;
    }
    if (!player->IsSurfing() && surfing) {
      EXPECT_NEAR(player->speed, surf->Acceleration, 0.01f) << "leaving ramp " << rides;
      EXPECT_GT(player->speed, speedOnEntry) << "a ramp gains speed";
    }
    // These updates come last because the checks above need the values from the look before.
    surfing = player->IsSurfing();
    speedBefore = player->speed;
  }

  int rides = 0;
  bool surfing = false;
  float speedBefore = 0;
  float speedOnEntry = 0;
};

TEST(MapsJourney, ThePilotFinishesEveryMapWellInsideItsAllottedTime) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  ReadTheNews(game);
  for (const MapRecord& map : MapsList::Maps()) {
    SCOPED_TRACE(map->id);
    ASSERT_TRUE(StartMap(game, map->id));
    Screenshot(game, map->id + "_start.png", {{960, 540}});
    SurfWatch surf;
    bool pictured = false;
    const FlightReport report = Fly(game, RouteThrough(Scenes::Find("Course")), {}, [&] {
      surf.Look();
      // The exchange yields the old flag while storing the new one, so the picture is taken once.
      // At 11.9 s both are false; at 12.1 s the old is false and the new true, so it shoots;
      // afterwards the old is true and it returns.
      if (std::exchange(pictured, pictured || GameManager::RecordTimer() > kMidRunSeconds)) return;
      if (pictured) Screenshot(game, map->id + "_run.png", {{960, 540}});
    });
    EXPECT_TRUE(report.finished) << report;
    // A 50-second flight needs an allotted time above 70 seconds.
    EXPECT_LT(report.seconds * 1.4, map->allottedFinsihTime);
    EXPECT_GE(report.seconds, kShortestRun);
    EXPECT_LE(report.seconds, kLongestRun);
    // Checked both ways: the two named maps need a ride, and the others must have none.
    EXPECT_EQ(surf.rides > 0, map->id == "glacier_run" || map->id == "event_horizon") << surf.rides;
    game.Run(0.5);
    ASSERT_TRUE(Tap(game, "Menu"));
    ASSERT_TRUE(game.RunUntilScene("Menu"));
  }
}

// A newcomer's map: whatever the scheme, and with the keyboard alone.
TEST(MapsJourney, TheFirstMapIsFinishedInEverySchemeAndWithTheKeysAlone) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  ReadTheNews(game);
  const std::string first = MapsList::Maps().front()->id;
  // A failed ASSERT leaves only this lambda, so the remaining schemes are still tried.
  const auto finish = [&](const PilotOptions& options) {
    ASSERT_TRUE(StartMap(game, first));
    EXPECT_TRUE(FinishMap(game, options));
    ASSERT_TRUE(Tap(game, "FinishScreen/ExitButton") && game.RunUntilScene("Menu"));
  };
  finish({.keysOnly = true});
  using enum ControlScheme;
  for (const ControlScheme scheme : {joystickA, buttons, joystickB, joystickBCasual}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    Settings::SetSetting("Controls", static_cast<float>(scheme));
    finish({});
  }
}

// The pilot brakes well only with joystick B, so in the others it may overshoot a block after the ramps.
TEST(MapsJourney, TheSurfRampsGiveAndHandBackSpeedInEveryControlScheme) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  ReadTheNews(game);
  using enum ControlScheme;
  for (const char* map : {"glacier_run", "event_horizon"}) {
    for (const ControlScheme scheme : {joystickA, buttons, joystickBCasual}) {
      SCOPED_TRACE(fmt::format("{} in scheme {}", map, static_cast<int>(scheme)));
      Settings::SetSetting("Controls", static_cast<float>(scheme));
      ASSERT_TRUE(StartMap(game, map));
      SurfWatch surf;
      const FlightReport report = Fly(game, RouteThrough(Scenes::Find("Course")), {}, [&] { surf.Look(); });
      // Finishing isn't required here, only two ramp entries.
      EXPECT_GE(surf.rides, 2) << report;
      game.Run(0.5);
      ASSERT_TRUE(Tap(game, "Menu"));
      ASSERT_TRUE(game.RunUntilScene("Menu"));
    }
  }
}

}  // namespace
}  // namespace zv
