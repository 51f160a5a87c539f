#pragma once

#include "gameplay/player/movement/vrel_controller.hpp"
#include "support/test_game.hpp"

namespace zv {

/// Puts a local player with the four control panels on the spawn point of whatever course is there, or else
/// at the origin: movement alone, without the game scene. Its run starts with the first key or touch.
VRelController* SpawnPlayer(TestGame& game, ControlScheme scheme = ControlScheme::joystickB);

}  // namespace zv
