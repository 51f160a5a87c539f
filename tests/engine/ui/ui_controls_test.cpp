/*
 * Operates the widgets of the Gallery scene as a finger, a keyboard and a wheel would, then reads
 * the state of the controls and the texts wired to them. The helpers look for what can be reached
 * on screen, so a covered or locked control makes a tap fail with a message that names the reason.
 * Each test starts from a freshly loaded gallery.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "support/screenshot.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

/// The gallery of shared widgets.
struct UiControls : testing::Test {
  UiControls() {
    Scenes::Load("Gallery");
    game.Step(2);
  }

  template <class T>
  T& At(std::string_view path) {
    // The path may be a bare name or include a parent, as with "Dropdown" and "Quality/Dropdown".
    return *Ref<T>(Scenes::Find(path)->Get<T>());
  }

  TestGame game;
};

TEST_F(UiControls, ATapReachesOnlyWhatIsUncoveredAndSwitchedOn) {
  Screenshot(game, "gallery.png");
  // The failure is wanted here: the helper has to report that the control is locked.
  EXPECT_NONFATAL_FAILURE(Tap(game, "Locked"), "not interactable");
  Tap(game, "Open");
  EXPECT_TRUE(Shows(game, "A window"));
  Screenshot(game, "gallery_window.png");
  // The open dialog covers the toggle and is named as the obstacle.
  EXPECT_NONFATAL_FAILURE(Tap(game, "Shadows"), "Dialog");
  At<CanvasGroup>("Dialog").interactable = false;
  EXPECT_FALSE(CanTap(game, "Cancel"));
  At<CanvasGroup>("Dialog").interactable = true;

  HoldDown(game, "Cancel");
  // Switching events off in the middle of a press must let go of the button, since the lift that
  // follows goes unheard.
  EventSystem::SetEnabled(false);
  Lift(game);
  EXPECT_FALSE(At<Button>("Cancel").IsPressed());
  EventSystem::SetEnabled(true);
  // A finger that leaves the button before lifting doesn't click it, so the window stays open.
  Drag(game, "Cancel", {0, 200});
  EXPECT_TRUE(Shows(game, "A window"));
  Tap(game, "Cancel");
  EXPECT_FALSE(Shows(game, "A window"));
}

TEST_F(UiControls, AHitFilterLetsAFingerThrough) {
  struct Sieve : Component, HitFilter {
    // Refuses every hit, so touches on the dialog go on to what lies beneath.
    bool AcceptsHit(Vec2) const override { return false; }
  };
  Tap(game, "Open");
  Scenes::Find("Dialog")->Add<Sieve>();
  EXPECT_TRUE(CanTap(game, "Shadows"));
}

TEST_F(UiControls, TogglesAndSliders) {
  Tap(game, "Shadows");
  EXPECT_FALSE(At<Toggle>("Shadows").isOn);
  Tap(game, "Stick");
  // A second tap doesn't switch it off: one of the two choices stays on.
  Tap(game, "Stick");
  EXPECT_TRUE(At<Toggle>("Stick").isOn);
  EXPECT_FALSE(At<Toggle>("Keys").isOn);

  Tap(game, "Volume/Slider");
  EXPECT_EQ(TextOf(game, "Volume/Value"), "50%");
  // Far beyond the slider's end, so the value has to stop at its maximum, which the progress bar
  // shows as 1.
  Drag(game, "Volume/Slider", {900, 0});
  EXPECT_EQ(At<Image>("Progress/Fill").fillAmount, 1);
}

TEST_F(UiControls, ADropdownPicksAnOptionOrClosesOnATapBesideIt) {
  Tap(game, "Quality/Dropdown");
  Screenshot(game, "gallery_dropdown.png");
  Tap(game, "Ultra");
  EXPECT_EQ(At<Dropdown>("Dropdown").value, 3);
  EXPECT_EQ(TextOf(game, "Dropdown"), "Ultra");

  At<Dropdown>("Dropdown").options.resize(40, {"Filler"});
  At<Dropdown>("Dropdown").options.back().text = "Last";
  Tap(game, "Dropdown");
  EXPECT_TRUE(CanTap(game, "Last"));
  // Lands on the Open button beside the list. The tap closes the list and is used up by that, so
  // no window opens.
  TapAt(game, At<Rect>("Open").ScreenArea().min + 5.0f);
  EXPECT_FALSE(At<Dropdown>("Dropdown").IsOpen());
  EXPECT_FALSE(Shows(game, "A window"));
}

TEST_F(UiControls, AnInputFieldEditsCharactersAndShowsThemLiterally) {
  Type(game, "Nickname", "<b>Жук");
  // Moves before the last letter and deletes the one ahead of it. Cyrillic letters take two bytes
  // in UTF-8, so editing by bytes would tear one apart.
  for (const Key key : {Key::left, Key::backspace}) InputQueue::KeyDown(key);
  InputQueue::Text("ё");
  game.Step(3);
  EXPECT_EQ(TextOf(game, "Nickname"), "<b>Жёк");
  Screenshot(game, "gallery_typing.png");
  Tap(game, "Shadows");
  EXPECT_FALSE(Input::TextEntry());

  Type(game, "Nickname", std::string(70, 'x'));
  // The text is wider than the field, so it has to scroll to keep the caret in view.
  EXPECT_TRUE(At<Rect>("Nickname").ScreenArea().Contains(At<Rect>("Caret").ScreenArea().Center()));
  Type(game, "Nickname", std::string(70, 'x') + "\n");
  // The field keeps 64 characters of the 70, and the line break submits them and gives up the
  // focus.
  EXPECT_EQ(TextOf(game, "Greeting"), std::string(64, 'x'));
  EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(UiControls, AListScrollsByDragAndWheelWithoutClickingItsEntries) {
  auto& view = At<ScrollView>("Tiles");
  int clicks = 0;
  Control::Operated().Connect(&view, [&](const Control&) { ++clicks; });
  Drag(game, "Trophy", {0, -200});
  // A drag may pull the list past its end, where 1 stands for the end; on release it springs back.
  EXPECT_GT(view.NormalizedPosition().y, 1.03f);
  game.Run(1);
  EXPECT_FLOAT_EQ(view.NormalizedPosition().y, 1);

  Drag(game, "Trophy", {0, 100});
  const float released = view.NormalizedPosition().y;
  game.Run(3);
  // The list goes on gliding after the finger has lifted.
  EXPECT_LT(view.NormalizedPosition().y, released - 0.1f);
  // Both drags began on an entry, and neither may count as a click on it.
  EXPECT_EQ(clicks, 0);

  InputQueue::MouseMove(At<Rect>("Tiles").ScreenArea().Center(), {});
  InputQueue::Wheel({0, 20});
  game.Run(1);
  EXPECT_FLOAT_EQ(view.NormalizedPosition().y, 1);
  Tap(game, "Gift");
  EXPECT_EQ(TextOf(game, "Greeting"), "A gift!");
}

}  // namespace
}  // namespace zv
