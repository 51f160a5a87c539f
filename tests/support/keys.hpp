#pragma once

#include "engine/input/input.hpp"
#include "support/test_game.hpp"

namespace zv {

/// Presses a key for one frame, and steps the frame in which it comes up.
void Press(TestGame& game, Key key);
/// Holds keys for some game time, and steps the frame in which they come up.
void Hold(TestGame& game, const std::vector<Key>& keys, double seconds);

}  // namespace zv
