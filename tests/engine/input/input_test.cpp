/*
 * Feeds raw events into InputQueue, steps a game and reads what Input shows for that frame. Queued
 * events take effect only at a step, and one step may hold some back so that game code sees each
 * phase of a touch.
 */
#include "engine/input/desktop.hpp"
#include "support/keys.hpp"

namespace zv {
namespace {

TEST(InputTest, ATapWithinOneFrameShowsEveryPhaseInTurn) {
  TestGame game;
  InputQueue::MouseButton(true, {10, 20});
  // The move and the release wait for the second step, where they merge into one delta: (15, 24) -
  // (10, 20) = (5, 4).
  InputQueue::MouseMove({15, 20}, {5, 0});
  InputQueue::MouseButton(false, {15, 24});
  game.Step();
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::began);
  EXPECT_EQ(Input::Touches()[0].position, Vec2(10, 20));
  game.Step();
  EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::ended);
  EXPECT_EQ(Input::Touches().at(0).delta, Vec2(5, 4));
  game.Step();
  EXPECT_TRUE(Input::Touches().empty());
}

TEST(InputTest, LosingFocusCancelsTouchesAndReleasesKeysAndTheMouse) {
  TestGame game;
  InputQueue::FingerDown(1, {1, 1});
  InputQueue::FingerDown(2, {9, 9});
  InputQueue::KeyDown(Key::w);
  Input::CaptureMouse(true);
  InputQueue::MouseButton(true, {5, 5});
  game.Step(2);
  ASSERT_EQ(Input::Touches().size(), 2u) << "a captured mouse is no finger";
  EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::stationary);
  // Pressed holds only for the frame in which the key went down, and two have passed.
  EXPECT_TRUE(Input::Held(Key::w) && !Input::Pressed(Key::w));

  InputQueue::ReleaseAll();
  game.Step();
  EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::cancelled);
  EXPECT_TRUE(Input::Released(Key::w));
  EXPECT_FALSE(Input::MouseCaptured());
}

TEST(InputTest, TypingSteersNothing) {
  TestGame game;
  Input::SetTextEntry(true);
  InputQueue::KeyDown(Key::w);
  InputQueue::Text("w");
  InputQueue::KeyDown(Key::control);
  InputQueue::KeyDown(Key::v);
  game.Step();
  EXPECT_FALSE(Input::Held(Key::w));
  // Key presses and text are separate entries: w, the text "w", control, then v, which carries the
  // control flag.
  ASSERT_EQ(Input::Keystrokes().size(), 4u);
  EXPECT_EQ(Input::Keystrokes()[1].text, "w");
  EXPECT_TRUE(Input::Keystrokes()[3].control);
}

TEST(InputTest, OnlyHarmlessAddressesOpen) {
  TestGame game;
  Desktop::OpenUrl("https://example.org/terms");
  Desktop::OpenUrl("file:///bin/sh");
  Desktop::OpenUrl("--help");
  // Neither later call replaces the first address, so both were turned down.
  EXPECT_EQ(Desktop::LastOpenedUrl(), "https://example.org/terms");
}

}  // namespace
}  // namespace zv
