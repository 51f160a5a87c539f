/*
 * Carries a test through the game as a player would: launch, pop-ups, tutorial, map, finish or
 * fall. The moves build on each other, so LaunchToMenu chains three of them and stops at the first
 * that fails, and FinishMap and FallOffMap need a player whom StartMap has brought into a map.
 * Waiting is done by stepping the game until a condition holds.
 */
#include "support/journey.hpp"

#include "foundation/ui/pop_ups.hpp"
#include "gameplay/player/hud/game_ui.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/menu/news.hpp"

namespace zv {
namespace {

bool Expect(bool done, std::string_view failure) {
  // The failure isn't fatal, so the caller goes on and has to look at the result.
  if (!done) ADD_FAILURE() << failure;
  return done;
}

}  // namespace

bool LaunchToGreeting(TestGame& game, const GameOptions& options) {
  game.AllowError("no record of this player");  // The server says so to every new player.
  game.Launch(options);
  if (!Expect(game.RunUntilScene("Menu"), "The launch never reached the menu")) return false;
  game.Step(3);
  return true;
}

bool LaunchToMenu(TestGame& game, const GameOptions& options) {
  return LaunchToGreeting(game, options) && ClosePopUps(game) && PassOverTutorial(game);
}

bool ClosePopUps(TestGame& game) {
  // A press steps two frames, so windows get up to 600 frames to scale out before this gives up.
  constexpr int kMostPresses = 300;
  game.Enter();
  // Pop-ups, and the windows that scale out, such as the rating prompt.
  for (int i = 0; i < kMostPresses && Scenes::FindFirst<ShowHideWindow>(); ++i) Press(game, Key::escape);
  return Expect(!Scenes::FindFirst<ShowHideWindow>(), "A pop-up can't be closed");
}

void ReadTheNews(TestGame& game) {
  game.Enter();
  NewsStorage::NewsAreShown(NewsStorage::News());
}

bool PassOverTutorial(TestGame& game) {
  // A tutorial that isn't offered counts as passed.
  return !FindShown(game, "SkipTutorial") || Tap(game, "SkipTutorial");
}

bool HasControl() {
  const GameUI* screen = GameUI::Instance();
  // The screen may not exist yet, so it is tested before its fields are read.
  return GameManager::Controller() && screen && screen->isSet && !screen->loading_panel->ActiveSelf();
}

bool StartMap(TestGame& game, std::string_view id) {
  game.Enter();
  MapsManager::LauncGame(MapsList::GetMap(id), MapLaunchType::singleplayer);
  game.Step();
  const bool started = Expect(game.RunUntil(HasControl), "The map never came up");
  game.Step(2);
  return started;
}

bool FinishMap(TestGame& game, const PilotOptions& options) {
  game.Enter();
  Route route = RouteThrough(Scenes::Find("Course"));
  const Vec3 here = GameManager::PlayerLocal()->Position();
  const auto away = [&](const Waypoint& waypoint) { return glm::distance(waypoint.Position(), here); };
  // Drops the waypoints before the nearest one, which stays as the first: if the third is nearest,
  // two go. Without this the pilot would turn back to the start.
  route.erase(route.begin(), std::ranges::min_element(route, {}, away));
  const FlightReport report = Fly(game, route, options);
  EXPECT_TRUE(report.finished) << report;
  return report.finished;
}

bool FallOffMap(TestGame& game) {
  constexpr Vec3 kOverTheEdge{-30, 0, -30};
  Press(game, Key::w);
  const Ref<VRelController> player = GameManager::Controller();
  // The count is taken before the move, so that an earlier death doesn't end the wait.
  const int deaths = player->curdies;
  player->object->SetPosition(GameManager::PlayerSpawnPoint()->Position() + kOverTheEdge);
  return Expect(game.RunUntil([&] { return player->curdies > deaths; }), "The fall never ended");
}

}  // namespace zv
