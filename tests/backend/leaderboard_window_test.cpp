/*
 * Checks what the leaderboard window shows and when it turns a page. The first test gives
 * LayOutBoardPage made-up pages of rivals plus one entry for the player, and compares the
 * resulting rows as short texts. The second drives an LBDisplay, where loading or a missing
 * permission blocks a turn, so it sets both between the moves.
 */
#include "backend/social/leaderboard_window.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

const LocalBoardPlayer kMe{.name = "Me", .countryCode = 7, .isVip = true};

/// A full page of rivals, one second apart from 30 s on, as the server ranks them.
Responser::lb_GetBoardClass Page(int page) {
  Responser::lb_GetBoardClass answer{.status = true};
  for (int i = 0; i < BoardLayout::kRowsPerPage; ++i) {
    // Ranks run on across pages: page 2 starts at (2 - 1) * 50 + 0 + 1 = 51, with a time of 30'000
    // + 51 * 1000 = 81'000 ms.
    const int rank = (page - 1) * BoardLayout::kRowsPerPage + i + 1;
    answer.users.push_back({true, "R" + std::to_string(rank), rank, 30'000 + 1000 * rank, 1, 0});
  }
  return answer;
}

std::string Text(const SocialUser& row) {
  return std::to_string(row.position) + " " + row.name + " " + std::to_string(row.value) +
         (row.highlighted ? " *" : "");
}

TEST(LeaderboardPage, PutsThePlayerWhereTheirTimeBelongsAndNowhereElse) {
  Responser::lb_GetBoardClass withMe = Page(1);
  // Rank 4 has 34'000 ms, the same as mine, so this row has to be marked where it stands; a second
  // insertion would push R50 off the end.
  withMe.users[3].name = "Me";
  const lb_LeaderboardUser mine{true, "Me", 4, 34'000, 7, 1};
  // 90'500 ms lies between R60 (90'000) and R61 (91'000). The row shows 50 + 10 + 1 = 61, its
  // place on the page, and not the 99 of the entry.
  const lb_LeaderboardUser between{true, "Me", 99, 90'500, 7, 1};
  const lb_LeaderboardUser slow{true, "Me", 140, 200'000, 7, 1};
  const lb_LeaderboardUser none{false, "Me", 0, 0, 0, 0};
  const struct {
    Responser::lb_GetBoardClass page;
    int number;
    lb_LeaderboardUser entry;
    std::string personal;
    std::size_t index;
    std::string row, next, last;
  } cases[] = {
      {withMe, 1, mine, "4 Me 34000 *", 3, "4 Me 34000 *", "5 R5 35000", "50 R50 80000"},
      // Between the rows 10 and 11 of page 2: the row goes in, and the page's last row gives way.
      {Page(2), 2, between, "61 Me 90500 *", 10, "61 Me 90500 *", "62 R61 91000", "100 R99 129000"},
      {Page(2), 2, slow, "140 Me 200000 *", 0, "51 R51 81000", "52 R52 82000", "100 R100 130000"},
      // Faster than a later page: the player belongs to an earlier one.
      {Page(3), 3, mine, "4 Me 34000 *", 0, "101 R101 131000", "102 R102 132000", "150 R150 180000"},
      {Page(1), 1, none, "0 No personal record! 0 *", 0, "1 R1 31000", "2 R2 32000", "50 R50 80000"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    const BoardLayout view = LayOutBoardPage(each.page, each.entry, each.number, kMe);
    EXPECT_EQ(Text(view.personal), each.personal);
    // The entry without a record carries country 0 and no VIP mark, so for it these values can
    // come only from kMe.
    EXPECT_EQ(view.personal.countryCode, 7);
    EXPECT_TRUE(view.personal.isVip);
    ASSERT_EQ(view.rows.size(), 50u);
    EXPECT_EQ(Text(view.rows[each.index]), each.row);
    EXPECT_EQ(Text(view.rows[each.index + 1]), each.next);
    EXPECT_EQ(Text(view.rows.back()), each.last);
    EXPECT_EQ(std::ranges::count_if(view.rows, &SocialUser::highlighted), each.row.ends_with("*") ? 1 : 0);
  }
  EXPECT_TRUE(LayOutBoardPage({}, mine, 1, kMe).rows.empty()) << "a page that failed shows no rows";
  // 61'234 ms stays in seconds, with no minutes split off and two decimals kept.
  EXPECT_EQ(BoardTime(61'234), "61.23");
}

TEST(LeaderboardPage, TurnsOnceForEachAllowedPullOrSwipeAndNeverBeforeTheFirst) {
  TestGame game;
  Object* board = Spawn(R"(
LBDisplay: {content: Rows}
children: [{name: Rows}]
)");
  auto* display = board->Get<LBDisplay>();
  const auto turn = [&](const std::function<void()>& move) {
    display->Loading(false);
    move();
    return display->page;
  };
  EXPECT_EQ(turn([&] { display->ChangePage(1); }), 2);
  EXPECT_EQ(turn([&] { display->ChangePage(1); }), 2) << "not until the scene allows it";
  display->ChangePageAllowed(true);
  display->Loading(true);
  display->ChangePage(1);
  EXPECT_EQ(display->page, 2) << "not while loading";
  // 2 - 5 would be page -3 and ends at 1. This move leaves the permission in place, which the
  // swipe to page 2 below relies on.
  EXPECT_EQ(turn([&] { display->ChangePage(-5); }), 1);
  EXPECT_FALSE(display->Loading()) << "the first page is not loaded again";
  EXPECT_TRUE(display->changePageAllowed);
  EXPECT_EQ(turn([&] { display->TryLoadPage(Vec2(3, 0.4f)); }), 1);
  EXPECT_EQ(turn([&] { display->TryLoadPage(Vec2(0, 0.6f)); }), 2);
  display->ChangePageAllowed(true);
  EXPECT_EQ(turn([&] { display->TryLoadPage(Vec2(0, -0.6f)); }), 1);
}

}  // namespace
}  // namespace zv
