#pragma once

#include "support/keys.hpp"
#include "support/pilot.hpp"
#include "support/screenshot.hpp"
#include "support/ui.hpp"

// The moves that journeys share. What can't be done fails the test and returns false.
namespace zv {

/// Launches the game and waits for the menu, with whatever greets the player still open.
bool LaunchToGreeting(TestGame& game, const GameOptions& options = {});
/// The same, then closes the pop-ups and passes over the tutorial, so that the home screen is in reach.
bool LaunchToMenu(TestGame& game, const GameOptions& options = {});
/// Presses the back key until no pop-up or prompt is open.
bool ClosePopUps(TestGame& game);
/// Marks the news as read, so that a return from a run greets with nothing and goes back where it left.
void ReadTheNews(TestGame& game);
/// Skips the tutorial that a new player is offered in the menu, if it is offered.
bool PassOverTutorial(TestGame& game);

/// Whether the local player stands in a map, ready to be steered.
bool HasControl();
/// Launches a map to play alone, as its pop-up does, and waits for control.
bool StartMap(TestGame& game, std::string_view id);
/// Flies the map's course from where the player is to the finish.
bool FinishMap(TestGame& game, const PilotOptions& options = {});
/// Starts the run, and drops the player beside the course until it dies.
bool FallOffMap(TestGame& game);

}  // namespace zv
