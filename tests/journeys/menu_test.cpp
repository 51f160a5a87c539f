#include "backend/social/social_api.hpp"
#include "foundation/settings/countries.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

TEST(MenuJourney, BackClosesPopUpsThenScreensInTurn) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  Screenshot(game, "menu_home.png");

  Tap(game, "SoloButton");
  Tap(game, "SettingsButton");
  Tap(game, "SettingsButton");
  Tap(game, "TopBar/Country");
  EXPECT_TRUE(Shows(game, "Your country"));
  Press(game, Key::escape);
  EXPECT_FALSE(Shows(game, "Your country"));
  EXPECT_EQ(TextOf(game, "ScreenTitle"), "Settings");
  Press(game, Key::escape);
  EXPECT_EQ(TextOf(game, "ScreenTitle"), "Solo");
  Tap(game, "TopBar/Back");
  Press(game, Key::escape);
  EXPECT_TRUE(CanTap(game, "SoloButton"));
}

TEST(MenuJourney, TheNameAndCountryOutliveARestartAndSigningInReturnsToTheMenu) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  Type(game, "TopBar/Name", "<b>Mira\n");
  Type(game, "TopBar/Name", " \n");
  EXPECT_TRUE(Shows(game, "<b>Mira")) << "A blank name is refused";
  Tap(game, "TopBar/Country");
  Type(game, "Search", "norw");
  Tap(game, "Norway");

  game.Restart();
  ASSERT_TRUE(LaunchToMenu(game));
  EXPECT_TRUE(Shows(game, "<b>Mira"));
  EXPECT_EQ(CultureInfoStorage::LocalUserCountryInfo().name, "Norway");

  Tap(game, "TopBar/SignIn");
  ASSERT_TRUE(
      game.RunUntil([&] { return SocialApiMain::Authenticated() && !CanTap(game, "TopBar/SignIn"); }));
  game.Run(1);
  ASSERT_TRUE(ClosePopUps(game));
  EXPECT_TRUE(CanTap(game, "SoloButton"));
}

}  // namespace
}  // namespace zv
