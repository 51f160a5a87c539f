#include "backend/social/leaderboard_window.hpp"
#include "backend/social/social_api.hpp"
#include "engine/core/files.hpp"
#include "server/server.hpp"
#include "support/journey.hpp"
#include "support/scripted_server.hpp"

namespace zv {
namespace {

constexpr double kDay = 86'400;
constexpr int kRivals = 120;
const std::string kRecord = R"({"lastChange":"2026-03-01T10:00:00Z","saves":[]})";

/// Rival i runs the first map in 30 s + i half seconds; every seventh is a VIP; one writes markup in a name.
void SeedRivals(const Server& server) {
  for (int i = 1; i <= kRivals; ++i) {
    const std::string device = "rival" + std::to_string(i);
    const std::string name = i == 3 ? "<b>Ace</b>" : "Runner " + std::to_string(i);
    CallApiAs(server.Url(), device, "SendUserInfo",
              {{"Name", name}, {"cCode", i}, {"isVip", i % 7 == 0 ? 1 : 0}, {"data", kRecord}});
    CallApiAs(server.Url(), device, "SetLeaderboardValue",
              {{"data", Value::Map{{"board", "first_steps"}, {"newValue", 30'000.0 + 500.0 * i}}}});
  }
}

LBDisplay& Board() {
  return *LBPopUp::Instance()->display;
}

bool Loaded(TestGame& game) {
  return game.RunUntil([] { return LBPopUp::Instance() && !Board().Loading(); });
}

/// A row as "rank name time", with a star when it is the player's.
std::string RowText(const LBUiBlock& row) {
  const bool own = row.background->color == row.localUserColor;
  return row.rankField->text + " " + row.nameField->ShownText() + " " + row.timeField->text +
         (own ? " *" : "");
}

/// The rows that the page shows, in order.
std::vector<std::string> Rows() {
  std::vector<std::string> rows;
  for (Object* child : Board().content->Children()) {
    if (child->ActiveSelf()) rows.push_back(RowText(*child->Get<LBUiBlock>()));
  }
  return rows;
}

/// Scrolls the player's row into view, as the player would.
void ScrollToOwnRow(TestGame& game) {
  for (Object* child : Board().content->Children()) {
    const auto* row = child->Get<LBUiBlock>();
    if (child->ActiveSelf() && row->background->color == row->localUserColor)
      Board().scrollRect->ScrollTo(child->Get<Rect>());
  }
  game.Run(0.3);
}

std::string Personal() {
  return RowText(*Board().localScoreBlock);
}

TEST(LeaderboardJourney, ABoardOfAHundredAndTwentyPagesWithThePlayerOnItInsertedOrAbsent) {
  TempDir folder;
  const auto serverClock = std::make_shared<SteppedClock>();
  const Server server({.dataDir = folder.Path(), .contentDir = PackagedContentDir(), .clock = serverClock});
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game, {server.Url()}));
  const std::string me = SocialApiMain::GetLocalUserName(true);

  ASSERT_TRUE(Tap(game, "LeaderboardsButton") && Loaded(game));
  EXPECT_EQ(TextOf(game, "LBDisplay/Header/Title"), "First Steps - Top Players");
  EXPECT_EQ(Personal(), "0 No personal record! 0.00 *");
  EXPECT_TRUE(Shows(game, "No times on this page."));
  Screenshot(game, "board_empty.png");

  // The player's time is two days old when the rivals come.
  SocialApiMain::ReportScore("first_steps", 60'250);
  game.Run(1);
  serverClock->Advance(2 * kDay);
  SeedRivals(server);
  Press(game, Key::escape);
  game.Run(11);  // Longer than the pages are kept.
  ASSERT_FALSE(LBPopUp::Instance());

  ASSERT_TRUE(Tap(game, "LeaderboardsButton") && Loaded(game));
  std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows[0], "1 Runner 1 30.50");
  EXPECT_EQ(rows[2], "3 <b>Ace</b> 31.50") << "names are shown as they were typed";
  EXPECT_EQ(rows[49], "50 Runner 50 55.00");
  EXPECT_EQ(Personal(), "61 " + me + " 60.25 *");
  EXPECT_TRUE(FindShown(game, "LBDisplay/Board/Rows/Content/Row/Country/Flag"));
  Screenshot(game, "board_page_1.png");

  // Pulled up beyond its last row, the list turns to the next page.
  Board().scrollRect->ScrollToBottom();
  ASSERT_TRUE(Drag(game, "Rows", {0, 360}) && Loaded(game));
  rows = Rows();
  EXPECT_EQ(TextOf(game, "Pager/Page"), "Page 2");
  EXPECT_EQ(rows[9], "60 Runner 60 60.00");
  EXPECT_EQ(rows[10], "61 " + me + " 60.25 *") << "on the page";
  EXPECT_EQ(rows[11], "62 Runner 61 60.50");
  ScrollToOwnRow(game);
  Screenshot(game, "board_on_page.png");

  ASSERT_TRUE(Tap(game, "Today") && Loaded(game));
  rows = Rows();
  EXPECT_EQ(TextOf(game, "Pager/Page"), "Page 1");
  EXPECT_EQ(rows.front(), "1 Runner 1 30.50");
  EXPECT_EQ(rows.back(), "50 Runner 50 55.00");
  EXPECT_EQ(Personal(), "61 " + me + " 60.25 *") << "absent from a page of faster times";
  Screenshot(game, "board_absent.png");

  // Pulled down at the top of the first page, the list stays where it is.
  ASSERT_TRUE(Drag(game, "Rows", {0, -360}));
  EXPECT_FALSE(Board().Loading());
  EXPECT_EQ(Board().page, 1);

  ASSERT_TRUE(Tap(game, "Next") && Loaded(game));
  rows = Rows();
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows[9], "60 Runner 60 60.00");
  EXPECT_EQ(rows[10], "61 " + me + " 60.25 *") << "inserted where the time belongs";
  EXPECT_EQ(rows[11], "62 Runner 61 60.50");
  EXPECT_EQ(rows.back(), "100 Runner 99 79.50") << "the page's last row makes room";
  ScrollToOwnRow(game);
  Screenshot(game, "board_inserted.png");

  ASSERT_TRUE(Tap(game, "AllTime") && Loaded(game));
  ASSERT_TRUE(Tap(game, "Next") && Loaded(game) && Tap(game, "Next") && Loaded(game));
  rows = Rows();
  ASSERT_EQ(rows.size(), 21u) << "the rivals and the player";
  EXPECT_EQ(rows.front(), "101 Runner 100 80.00") << "a faster time belongs to an earlier page";
  EXPECT_EQ(rows.back(), "121 Runner 120 90.00");
  EXPECT_EQ(Personal(), "61 " + me + " 60.25 *");
  Screenshot(game, "board_page_3.png");

  // A swipe up along the pager turns to the next page, which is empty.
  ASSERT_TRUE(Drag(game, "Pager/Page", {0, 200}) && Loaded(game));
  EXPECT_EQ(Board().page, 4);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Shows(game, "No times on this page."));

  Press(game, Key::escape);
  game.Step(2);
  EXPECT_FALSE(LBPopUp::Instance()) << "the back key closes the pop-up";
}

TEST(LeaderboardJourney, TheMapPopUpOpensItsBoardAndTheStripGoesThroughTheOthers) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  SocialApiMain::ReportScore("sunset_harbour", 45'670);
  ASSERT_TRUE(Tap(game, "SoloButton") && Tap(game, "Sunset Harbour"));
  game.Run(0.3);
  ASSERT_TRUE(Tap(game, "Leaderboard") && Loaded(game));
  EXPECT_EQ(TextOf(game, "LBDisplay/Header/Title"), "Sunset Harbour - Top Players");
  EXPECT_EQ(Rows().front(), "1 " + SocialApiMain::GetLocalUserName(true) + " 45.67 *");
  game.Run(1);
  Screenshot(game, "board_map.png");
  Screenshot(game, "board_map_wide.png", {{2400, 1080}});

  ASSERT_TRUE(Tap(game, "Dune Temple") && Loaded(game));
  EXPECT_EQ(TextOf(game, "LBDisplay/Header/Title"), "Dune Temple - Top Players");
  EXPECT_EQ(Personal(), "0 No personal record! 0.00 *");
  game.Run(1);
  Screenshot(game, "board_other_map.png");

  // A swipe along the strip comes to rest on the next map, whose board it shows.
  ASSERT_TRUE(Drag(game, "Boards", {-420, 0}));
  EXPECT_TRUE(
      game.RunUntil([&] { return TextOf(game, "LBDisplay/Header/Title") == "Sugar Rush - Top Players"; }));
  EXPECT_TRUE(Loaded(game));
  game.Run(1);
  Screenshot(game, "board_swiped_4x3.png", {{1024, 768}});
}

}  // namespace
}  // namespace zv
