#pragma once

#include "engine/ui/rect.hpp"
#include "support/test_game.hpp"

// Operating the screen as a player does, through the real input path. A target is an object's path
// ("Play", "Settings/Music"; steps may skip levels) or else a whole shown text ("Try again"). Of several,
// the frontmost that a finger can reach is taken. What can't be done fails the test and returns false.
namespace zv {

/// Waits up to three seconds for the target to be there, uncovered, interactable and still; scrolls it into
/// view; then taps its middle.
bool Tap(TestGame& game, std::string_view target);
bool Tap(TestGame& game, Object* target);
/// Whether a tap would reach the target now. Never fails the test.
bool CanTap(TestGame& game, std::string_view target);
/// In screen pixels.
void TapAt(TestGame& game, Vec2 point);

/// Puts a finger on the target and leaves it there until Lift.
bool HoldDown(TestGame& game, std::string_view target, int finger = 0);
void Lift(TestGame& game, int finger = 0);

/// From the target's middle, by canvas units (y up). The finger is lifted while still moving.
bool Drag(TestGame& game, std::string_view target, Vec2 by, int frames = 12);
/// In screen pixels.
void DragAt(TestGame& game, Vec2 from, Vec2 to, int frames = 12);

/// Taps an input field, erases what it holds and types. A "\n" is the Enter key.
bool Type(TestGame& game, std::string_view target, std::string_view text);

/// Back to front, every object that handles presses and that a tap on its middle would reach now, as it lies,
/// without scrolling.
std::vector<Object*> TappableObjects(TestGame& game);

/// Without markup, back to front: every text that is active and not faded out, also when it is covered or
/// scrolled away. `within` is the path of the object to look in.
std::vector<std::string> ShownTexts(TestGame& game, std::string_view within = {});
/// Whether a shown text contains `piece`; a failure lists the texts.
testing::AssertionResult Shows(TestGame& game, std::string_view piece);
/// The first text in the frontmost active object at that path; empty when there is none.
std::string TextOf(TestGame& game, std::string_view path);
/// The frontmost active object of a canvas at that path, or null.
Object* FindShown(TestGame& game, std::string_view path);

}  // namespace zv
