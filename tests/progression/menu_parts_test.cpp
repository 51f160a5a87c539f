/*
 * Checks menu sections, the sizes that a grid gives its cells, and swipes between screens with the
 * back key. The scenes are spawned from text whose actions write notes. NoteTaker::Take returns
 * the notes joined by spaces and empties them, so each check covers what happened since the one
 * before. Frames are advanced by hand, because sections and swipes need more than one.
 */
#include "progression/menu/menu_shell.hpp"
#include "progression/menu/ui_upgrader.hpp"
#include "support/keys.hpp"
#include "support/note_taker.hpp"

namespace zv {
namespace {

TEST(MenuShell, APathRaisesItsSectionsInTheirOwnOrderOneAFrame) {
  TestGame game;
  NoteTaker* notes = SpawnWithNotes(R"(
UIMain:
  sections:
    - {path: shop, open: [self.Note: +shop], close: [self.Note: -shop]}
    - {path: cases, open: [self.Note: +cases], close: [self.Note: -cases]}
)");
  // The order comes from the section list, not from the path: shop opens within the call and cases
  // one frame later. The unknown `nowhere` is passed over.
  UIMain::GoToSection("cases/nowhere/shop");
  EXPECT_EQ(notes->Take(), "+shop");
  game.Step();
  EXPECT_EQ(notes->Take(), "+cases");

  // Going to an open section runs its open action again, while a single CloseSection runs the
  // close action once.
  UIMain::GoToSection("shop");
  UIMain::GoToSection("shop");
  UIMain::Instance()->CloseSection("shop");
  EXPECT_EQ(notes->Take(), "+shop +shop -shop");
  // One press may close more than one section: the second notes two closes and the third none.
  for (const char* closed : {"-shop", "-shop -cases", ""}) {
    Press(game, Key::escape);
    EXPECT_EQ(notes->Take(), closed);
  }
}

TEST(MenuLayout, GridsFillTheirRectangle) {
  using Axis = GridFill::Axis;
  using Spacing = GridFill::Spacing;
  // In the first case two gaps of 10 leave 320 - 20 = 300 for three cells of 100. In the third the
  // 500 - 3 * 100 = 200 left over becomes two gaps of 50 and 50 on either side.
  const struct {
    Vec2 room, counts;
    Axis axis;
    Spacing spacing;
    bool outer;
    Vec2 cell, gaps, padding;
  } cases[] = {
      {{320, 210}, {3, 2}, Axis::all, Spacing::none, false, {100, 100}, {10, 10}, {0, 0}},
      {{500, 200}, {3, 2}, Axis::all, Spacing::horizontal, false, {100, 95}, {100, 10}, {0, 0}},
      {{500, 200}, {3, 2}, Axis::all, Spacing::horizontal, true, {100, 95}, {50, 5}, {50, 2}},
      {{300, 500}, {3, 2}, Axis::vertical, Spacing::automatic, false, {7, 95}, {10, 310}, {0, 0}},
      {{300, 200}, {3, 2}, Axis::all, Spacing::automatic, false, {100, 100}, {0, 0}, {0, 0}},
      {{300, 200}, {1, 2}, Axis::horizontal, Spacing::horizontal, false, {100, 7}, {200, 10}, {0, 0}},
  };
  TestGame game;
  for (const auto& each : cases) {
    // The row's index in the table, to tell which case failed.
    SCOPED_TRACE(&each - cases);
    GridLayout grid;
    // A size that no case works out, so a 7 in the expected cell marks an axis that Apply must
    // leave alone.
    grid.cell = Vec2(7);
    const GridFill fill{.constraints = each.counts,
                        .spacing = Vec2(10),
                        .GridsizeAxis = each.axis,
                        .AutoSpacing = each.spacing,
                        .outspacing = {each.outer, false}};
    fill.Apply(grid, each.room);
    EXPECT_EQ(grid.cell, each.cell);
    EXPECT_EQ(grid.spacing, each.gaps);
    // The table gives the padding of one side, while Total adds up both.
    EXPECT_EQ(fill.Padding({}, each.room).Total(), 2.0f * each.padding);
  }
}

TEST(MenuLayout, TheBackKeyWaitsForASwipeAndThenClicksWhatIsShown) {
  TestGame game;
  NoteTaker* notes = SpawnWithNotes(R"(
Canvas: {}
EveneSender: {upgrader: self, mainevent: [self.Note: arrived]}
UIUpgrader:
  maincontroller: true
  DefaultScreen: First
  SwipeSpeed: 30
  BlockEscapeOBjects: [Blocker]
  EscapeEvents: [{target_button: Hidden}, {target_button: A, nobrakable: true}, {target_button: B}, {target_button: C}]
children:
  - {name: First, Rect: {}}
  - {name: Second, active: false, Rect: {}, children: [{name: back}]}
  - {name: Blocker, active: false}
  - {name: Hidden, active: false, Button: {onClick: [root.Note: hidden]}}
  - {name: A, Button: {onClick: [root.Note: a]}}
  - {name: B, Button: {onClick: [root.Note: b]}}
  - {name: C, Button: {onClick: [root.Note: c]}, UIUpgrader: {EscapeEvents: [{target_button: self}]}}
)");
  Object* root = notes->object;
  auto* upgrader = root->Get<UIUpgrader>();
  Rect* second = root->Find("Second")->Get<Rect>();
  root->Find("C")->SetActive(false);
  game.Step();
  root->Get<EveneSender>()->UpdateEv();
  upgrader->SwipeFromLast(second);
  // Pressed during the swipe, this must do nothing: the notes taken after it hold only `arrived`.
  // `back` starts active but is off until the swipe ends.
  Press(game, Key::escape);
  EXPECT_FALSE(root->Find("back")->ActiveSelf());
  game.Run(1);
  EXPECT_EQ(notes->Take(), "arrived");
  EXPECT_EQ(second->pos.x, 0);
  EXPECT_TRUE(root->Find("back")->ActiveInHierarchy());
  EXPECT_FALSE(root->Find("First")->ActiveSelf());

  root->Find("C")->SetActive(true);
  game.Step(2);
  // C answers through its own upgrader. The root's list skips the inactive Hidden, clicks A, goes
  // on because A is `nobrakable`, and stops after B, so C isn't clicked twice.
  Press(game, Key::escape);
  EXPECT_EQ(notes->Take(), "c a b");
  // C goes off first, since its own upgrader lists no blockers and Blocker holds back only the
  // root's.
  root->Find("C")->SetActive(false);
  root->Find("Blocker")->SetActive(true);
  Press(game, Key::escape);
  EXPECT_EQ(notes->Take(), "");
}

}  // namespace
}  // namespace zv
