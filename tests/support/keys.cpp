/*
 * Feeds keys to the input queue and steps the game around them; Press is a Hold of one frame.
 */
#include "support/keys.hpp"

namespace zv {

void Press(TestGame& game, Key key) {
  Hold(game, {key}, kTestFrame);
}

void Hold(TestGame& game, const std::vector<Key>& keys, double seconds) {
  game.Enter();
  for (const Key key : keys) InputQueue::KeyDown(key);
  // Even a hold of 0 seconds lasts one frame.
  game.Step(std::max(1, RoundToInt(seconds / kTestFrame)));
  for (const Key key : keys) InputQueue::KeyUp(key);
  game.Step();
}

}  // namespace zv
