#include "foundation/ui/line_notices.hpp"

#include <gmock/gmock.h>

#include <set>

#include "support/spawn.hpp"
#include "support/test_game.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

TEST(LineNotices, AFloodKeepsOnlyTheNewestWaitingSoNoticesNeverRunFarBehind) {
  TestGame game;
  Spawn(R"(
    Canvas: {}
    children: [{template: Hud/Notices}])");
  game.Step();
  for (int notice = 0; notice < 40; ++notice) sm_UIMain::ActivateMessage("notice " + std::to_string(notice));

  std::set<std::string> shown;
  for (int look = 0; look < 60; ++look) {
    for (const std::string& text : ShownTexts(game)) shown.insert(text);
    game.Run(0.5);
  }
  // Four rows of seven seconds each: the first four at once, then the eight newest.
  std::set<std::string> expected;
  for (int notice : {0, 1, 2, 3, 32, 33, 34, 35, 36, 37, 38, 39})
    expected.insert("notice " + std::to_string(notice));
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace zv
