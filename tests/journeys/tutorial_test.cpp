/*
 * Plays the tutorial through the real user interface, from the menu's card to the finish screen,
 * and checks what a run looks like once the tutorial is over, skipped or not taught. StartTutorial
 * taps the card and waits until the player has control, and the tests then steer by key presses or
 * by an automatic flight. They read the result from shown texts, from TutorialManager and from
 * stored settings. Progress is stored, so the tests depend on how they launch: LaunchToGreeting
 * leaves the card to be tapped, while after LaunchToMenu the card is already gone.
 */
#include "progression/tutorial/tutorial.hpp"
#include "backend/social/leaderboard_window.hpp"
#include "backend/social/social_api.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/settings/settings.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/rank/ranks.hpp"
#include "support/journey.hpp"
#include "support/pilot.hpp"

namespace zv {
namespace {

/// From the menu's card, as a new player does.
bool StartTutorial(TestGame& game) {
  EXPECT_TRUE(Shows(game, "New to ZU VREL?"));
  if (!Tap(game, "StartTutorial") || !game.RunUntil(HasControl)) return false;
  game.Run(0.5);
  return true;
}

// Both pointers are followed unchecked, so a map must be loaded and the local player spawned
// before the call. StartTutorial ensures that by waiting for HasControl.
float FromSpawn() {
  return glm::distance(GameManager::PlayerLocal()->Position(), GameManager::PlayerSpawnPoint()->Position());
}

TEST(TutorialJourney, ANewPlayerLearnsToSteerGatherSpeedAndUseCheckpointsAndThenRunsForReal) {
  TestGame game;
  ASSERT_TRUE(LaunchToGreeting(game) && ClosePopUps(game));
  Screenshot(game, "tutorial_menu.png");
  Screenshot(game, "tutorial_menu_wide.png", {{2400, 1080}});
  Capture(game, {{1280, 720}});
  ASSERT_TRUE(StartTutorial(game));
  EXPECT_EQ(MapsManager::LastMapName(), "first_steps");
  EXPECT_EQ(MultiplierMainManager::CurrentMode(), RoomType::offline);
  EXPECT_EQ(ShownTexts(game, "Tutorial/Steer/Heading"), (std::vector<std::string>{"Steer", "LESSON 1 OF 3"}));
  EXPECT_FALSE(FindShown(game, "StartHint")) << "the tutorial's run needs no start";
  Screenshot(game, "tutorial_steer.png");

  // Steering sideways for a second and a half is enough to complete the first lesson and bring up
  // the second.
  Hold(game, {Key::d}, 1.5);
  EXPECT_TRUE(Shows(game, "Gather speed"));
  Screenshot(game, "tutorial_speed.png");
  Screenshot(game, "tutorial_speed_wide.png", {{2400, 1080}});
  Capture(game, {{1280, 720}});

  // Collects the lesson titles in the order they appear. An empty title, or one equal to the last
  // entry, is passed over, so a title that stays up for many frames is entered once. The first
  // entry is "Gather speed" because the steering lesson was completed before the flight began.
  std::vector<std::string> lessons;
  const auto watch = [&] {
    const std::string title = TextOf(game, "Tutorial/Heading/Title");
    if (title.empty() || (!lessons.empty() && lessons.back() == title)) return;
    lessons.push_back(title);
    Screenshot(game, "tutorial_" + std::to_string(lessons.size()) + ".png");
  };
  const FlightReport report = Fly(game, RouteThrough(Scenes::Find("Course")), {}, watch);
  ASSERT_TRUE(report.finished) << report;
  EXPECT_EQ(lessons, (std::vector<std::string>{"Gather speed", "Checkpoints", "You are ready"}));
  EXPECT_TRUE(TutorialManager::Finished());
  // The finished tutorial is recorded in storage under the name "basics". The last check of this
  // test relies on that record: after the restart the menu no longer offers the card.
  EXPECT_EQ(StoredSettings::GetString("SkippedTutorialSteps"), "basics");

  // The finish screen shows where the run stands on the map's board.
  const std::string me = SocialApiMain::GetLocalUserName(true);
  // The personal row is filled some time after the finish, so wait for the player's own name
  // before reading the rank beside it.
  ASSERT_TRUE(game.RunUntil([&] { return TextOf(game, "Leaders/Personal/Name") == me; }));
  game.Run(1);
  EXPECT_EQ(TextOf(game, "Leaders/Personal/Rank"), "1");
  Screenshot(game, "tutorial_finish.png");
  Screenshot(game, "tutorial_finish_wide.png", {{2400, 1080}});
  Screenshot(game, "tutorial_finish_4x3.png", {{1024, 768}});
  Capture(game, {{1280, 720}});
  ASSERT_TRUE(Tap(game, "Leaders"));
  ASSERT_TRUE(game.RunUntil([] { return LBPopUp::Instance() && !LBPopUp::Instance()->display->Loading(); }));
  EXPECT_EQ(TextOf(game, "LBDisplay/Header/Title"), "First Steps - Top Players");
  Screenshot(game, "tutorial_board.png");
  Press(game, Key::escape);
  // The pop-up needs a moment to close; its instance must be gone before the finish screen beneath
  // it is checked.
  game.Step(2);
  EXPECT_FALSE(LBPopUp::Instance());
  EXPECT_TRUE(FindShown(game, "FinishScreen")) << "the back key went to the pop-up alone";

  Press(game, Key::t);  // Again: a tap would start the run at once.
  game.Run(1);
  EXPECT_TRUE(Shows(game, "TAP TO START"));
  EXPECT_FALSE(FindShown(game, "Tutorial"));
  EXPECT_EQ(TextOf(game, "SecondsText"), "0 s");

  // A restart drops what the game held in memory, so a card that stays away proves the finished
  // tutorial was read back from storage.
  game.Restart();
  ASSERT_TRUE(LaunchToGreeting(game) && ClosePopUps(game));
  EXPECT_FALSE(FindShown(game, "Menu/Cards/Tutorial/Basics"));
}

TEST(TutorialJourney, SkippingInTheRunStartsAnOrdinaryRunFromTheStart) {
  TestGame game;
  ASSERT_TRUE(LaunchToGreeting(game) && ClosePopUps(game) && StartTutorial(game));
  // Moves the player more than 2 units off, so that the later check for less than 0.5 proves a
  // return to the spawn point and not a player who stood still.
  Hold(game, {Key::w}, 1);
  EXPECT_GT(FromSpawn(), 2) << "the tutorial's run needs no start";
  Screenshot(game, "tutorial_running.png");
  Press(game, Key::k);
  game.Run(0.5);
  EXPECT_TRUE(TutorialManager::Finished());
  EXPECT_FALSE(FindShown(game, "Tutorial"));
  EXPECT_TRUE(Shows(game, "TAP TO START"));
  EXPECT_LT(FromSpawn(), 0.5f);
  EXPECT_EQ(TextOf(game, "SecondsText"), "0 s");
  Screenshot(game, "tutorial_skipped.png");
  // After the skip the usual rule holds again: the run waits for a start, and moving forward gives
  // it.
  Hold(game, {Key::w}, 1);
  EXPECT_TRUE(GameManager::Controller()->IsStarted());
  EXPECT_FALSE(FindShown(game, "StartHint"));
}

TEST(TutorialJourney, ASchemeThatItDoesNotTeachEndsTheTutorialAndLeavesTheStart) {
  // Scheme 2 is the one left out. Each pass builds a fresh TestGame, since the tutorial ends
  // within the pass and its card would not be there to tap in the next.
  for (const int scheme : {0, 1, 3}) {
    SCOPED_TRACE(scheme);
    TestGame game;
    ASSERT_TRUE(LaunchToGreeting(game) && ClosePopUps(game));
    // The scheme has to be set before the tutorial starts, because the expected ending comes
    // within the half second that StartTutorial runs.
    Settings::SetSetting("Controls", static_cast<float>(scheme));
    ASSERT_TRUE(StartTutorial(game));
    EXPECT_TRUE(TutorialManager::Finished());
    EXPECT_FALSE(FindShown(game, "Tutorial"));
    EXPECT_TRUE(Shows(game, "TAP TO START"));
    Hold(game, {Key::w}, 0.5);
    EXPECT_TRUE(GameManager::Controller()->IsStarted());
  }
}

TEST(TutorialJourney, SkippedInTheMenuItLeavesTheRunAloneAndAtTheFirstRankItPointsOnline) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  EXPECT_FALSE(FindShown(game, "Menu/Cards/Tutorial/Basics"));
  ASSERT_TRUE(StartMap(game, "first_steps"));
  game.Run(0.5);
  EXPECT_FALSE(FindShown(game, "Tutorial"));
  EXPECT_TRUE(Shows(game, "TAP TO START"));

  // Experience is added during the run, but the word about the new rank is looked for back in the
  // menu, once the other pop-ups are closed.
  RanksManager::StoreExp(10);
  Press(game, Key::escape);
  ASSERT_TRUE(Tap(game, "Exit to menu") && game.RunUntilScene("Menu"));
  game.Step(3);
  ASSERT_TRUE(ClosePopUps(game));
  EXPECT_TRUE(Shows(game, "A new rank!"));
  Screenshot(game, "tutorial_online.png");

  // The word on going online is the menu's: a run meanwhile starts as any other, on the first step.
  ASSERT_TRUE(StartMap(game, "first_steps"));
  game.Run(0.5);
  EXPECT_FALSE(FindShown(game, "Tutorial"));
  EXPECT_TRUE(Shows(game, "TAP TO START"));
  // A further second without input must leave the clock at zero, which shows that the run is still
  // waiting for its start.
  game.Run(1);
  EXPECT_EQ(TextOf(game, "SecondsText"), "0 s");
  Hold(game, {Key::w}, 0.5);
  EXPECT_TRUE(GameManager::Controller()->IsStarted());
  Press(game, Key::escape);
  ASSERT_TRUE(Tap(game, "Exit to menu") && game.RunUntilScene("Menu"));
  game.Step(3);
  ASSERT_TRUE(ClosePopUps(game));
  EXPECT_TRUE(Shows(game, "A new rank!")) << "the run left the word for later";
  // Following the word to the Online screen is what completes the tutorial here, for the player
  // who skipped the lessons.
  ASSERT_TRUE(Tap(game, "GoOnline"));
  EXPECT_EQ(TextOf(game, "ScreenTitle"), "Online");
  EXPECT_TRUE(TutorialManager::Finished());
}

}  // namespace
}  // namespace zv
