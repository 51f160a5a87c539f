/*
 * Takes the solo game from the menu into maps and back, mostly through the buttons a player would
 * tap. The first test carries one install through start, checkpoint, death, finish, next map and
 * restart, so each stage builds on the state left by the one before, and values read early are
 * compared with later ones. The other two enter several maps in turn and check that the player
 * stands exactly on the spawn point, also after the scenes are loaded again.
 */
#include "economy/shop/currencies.hpp"
#include "foundation/startup/scene_loader.hpp"
#include "gameplay/player/course/course_parts.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/rank/ranks.hpp"
#include "support/journey.hpp"
#include "support/pilot.hpp"

namespace zv {
namespace {

/// Follows the course, and stops on the piece that holds the first checkpoint.
void RunToFirstCheckpoint(TestGame& game) {
  // The route is cut after the waypoint nearest the checkpoint: if that is the fourth of ten, the
  // first four are flown. A failed assertion here leaves only this function, not the test that
  // called it.
  Route route = RouteThrough(Scenes::Find("Course"));
  const Vec3 checkpoint = GameManager::Instance()->respawn_point.at(0)->Point()->Position();
  const auto away = [&](const Waypoint& waypoint) { return glm::distance(waypoint.Position(), checkpoint); };
  route.erase(std::ranges::min_element(route, {}, away) + 1, route.end());
  Fly(game, route);
  // This number counts from 1 and the list from 0, so 1 goes with respawn_point[0].
  ASSERT_EQ(GameManager::LastRespawnPoint(), 1);
}

TEST(MainRoad, AFreshInstallPlaysItsFirstMapAndKeepsWhatItEarned) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  const auto coinsAtFirst = CurrencyMain::GetCurrency(CostType::soft);
  const std::string title = MapsList::GetMap("first_steps")->displayName();
  ASSERT_EQ(MapsManager::GetMapProgressState("sunset_harbour"), MapProgresState::closed);
  ASSERT_TRUE(Tap(game, "SoloButton") && Tap(game, title) && Tap(game, "ZU VREL"));
  ASSERT_TRUE(game.RunUntil(HasControl));
  game.Run(1);
  EXPECT_TRUE(Shows(game, "TAP TO START"));
  // A second has passed since the player got control, so the clock must not run before the start.
  EXPECT_EQ(TextOf(game, "SecondsText"), "0 s");
  EXPECT_EQ(TextOf(game, "WorldRecord"), "WR: -.--");
  Screenshot(game, "run_start.png");

  RunToFirstCheckpoint(game);
  EXPECT_TRUE(Shows(game, "CHECKPOINT"));
  Screenshot(game, "run_checkpoint.png");
  ASSERT_TRUE(FallOffMap(game));
  // Read before the half second and the respawn that follow: with a tolerance of 0.1 s, the clock
  // has to stand still while the player is dead.
  const float timeOfDeath = GameManager::RecordTimer();
  game.Run(0.5);
  Screenshot(game, "run_dead.png");
  ASSERT_TRUE(Tap(game, "Respawn"));
  const Vec3 checkpoint = GameManager::Instance()->respawn_point[0]->Point()->Position();
  EXPECT_LT(glm::distance(GameManager::PlayerLocal()->Position(), checkpoint), 0.5f);
  EXPECT_NEAR(GameManager::RecordTimer(), timeOfDeath, 0.1f);

  // The coins on the way count too.
  const auto coinsBeforeFinish = CurrencyMain::GetCurrency(CostType::soft);
  EXPECT_GT(coinsBeforeFinish, coinsAtFirst);
  ASSERT_TRUE(FinishMap(game));
  const float time = GameManager::RecordTimer();
  const auto coinsAtFinish = CurrencyMain::GetCurrency(CostType::soft);
  game.Run(0.5);
  Screenshot(game, "run_finish.png");
  EXPECT_EQ(TextOf(game, "BestTime/Value"), MapsManager::MapBestTimeFormated(time));
  EXPECT_EQ(TextOf(game, "RecordTime/Value"), MapsManager::MapBestTimeFormated(time))
      << "the first time is the record";
  EXPECT_TRUE(Shows(game, "NEW BEST"));
  EXPECT_EQ(ShownTexts(game, "FinishScreen/Rewards"), (std::vector<std::string>{"50 Coins", "1"}));

  ASSERT_TRUE(Tap(game, "Next map"));
  ASSERT_TRUE(game.RunUntilScene("MapLoading"));
  Screenshot(game, "run_loading.png");
  ASSERT_TRUE(game.RunUntil(HasControl));
  EXPECT_EQ(MapsManager::LastMapName(), "sunset_harbour");
  EXPECT_EQ(GameManager::RecordTimer(), 0);
  game.Run(0.5);
  Press(game, Key::escape);
  game.Run(0.5);
  Screenshot(game, "run_pause.png");
  ASSERT_TRUE(Tap(game, "Exit to menu"));
  ASSERT_TRUE(game.RunUntilScene("Menu"));

  game.Restart();
  ASSERT_TRUE(LaunchToMenu(game));
  EXPECT_NEAR(MapsManager::GetMapBestTime("first_steps"), time, 0.011f);
  EXPECT_EQ(RanksManager::CurrentExp(), 1);
  // At least 50 more, not exactly 50, because coins collected between the checkpoint and the
  // finish come on top of the reward.
  EXPECT_GE(coinsAtFinish, coinsBeforeFinish + 50);
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), coinsAtFinish);
  // Closed when the test began, opened by the finish, and still open after the restart.
  EXPECT_EQ(MapsManager::GetMapProgressState("sunset_harbour"), MapProgresState::opened);
  ASSERT_TRUE(StartMap(game, "first_steps"));
  // The first run showed no record here. The record may arrive after the map has started, hence
  // the wait.
  EXPECT_TRUE(game.RunUntil([&] { return TextOf(game, "WorldRecord") != "WR: -.--"; }));
}

TEST(MainRoad, MapsComeAsObjectsScenesAndDownloads) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  ReadTheNews(game);
  for (const char* id : {"dune_temple", "sugar_rush", "first_steps"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(StartMap(game, id));
    EXPECT_EQ(Scenes::FindAllWithTag(GameManager::kSpawnTag).size(), 1u);
    EXPECT_EQ(GameManager::PlayerLocal()->Position(), GameManager::PlayerSpawnPoint()->Position());
    Press(game, Key::escape);
    ASSERT_TRUE(Tap(game, "Exit to menu"));
    ASSERT_TRUE(game.RunUntilScene("Menu"));
    // A spawn point left behind would make two of them on the next map.
    EXPECT_FALSE(Scenes::FindWithTag(GameManager::kSpawnTag));
  }
}

// As when the player's account is taken up in the middle of a run.
TEST(MainRoad, ARunWhoseScenesAreLoadedAgainComesBackWhole) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  ReadTheNews(game);
  for (const char* id : {"dune_temple", "first_steps"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(StartMap(game, id));
    SceneLoader::RestartCurrent();
    // HasControl was already true before the reload, so without this step the wait could end on
    // the old run.
    game.Step();
    ASSERT_TRUE(game.RunUntil(HasControl));
    EXPECT_EQ(GameManager::PlayerLocal()->Position(), GameManager::PlayerSpawnPoint()->Position());
    Press(game, Key::escape);
    ASSERT_TRUE(Tap(game, "Exit to menu"));
    ASSERT_TRUE(game.RunUntilScene("Menu"));
  }
}

}  // namespace
}  // namespace zv
