/*
 * Drives the menu as a player would, by taps, typed text and Escape, and checks what is shown as
 * well as what is stored. Each test builds its own game and launches it to the menu before
 * touching a control. Where persistence matters, the game is restarted and launched again, so the
 * later checks read saved values. The offline test routes the game through a server whose line it
 * can cut and restore.
 */
#include <fmt/format.h>

#include "backend/social/social_api.hpp"
#include "engine/input/desktop.hpp"
#include "engine/render/quality.hpp"
#include "engine/ui/image.hpp"
#include "engine/web/web_request.hpp"
#include "foundation/settings/countries.hpp"
#include "foundation/settings/settings.hpp"
#include "support/flaky_server.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

TEST(MenuJourney, BackClosesPopUpsThenScreensInTurn) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  Screenshot(game, "menu_home.png");

  Tap(game, "SoloButton");
  Tap(game, "SettingsButton");
  // The second tap must not stack another Settings screen: after the pop-up closes, a single
  // Escape has to lead back to Solo.
  Tap(game, "SettingsButton");
  Tap(game, "TopBar/Country");
  EXPECT_TRUE(Shows(game, "Your country"));
  Press(game, Key::escape);
  EXPECT_FALSE(Shows(game, "Your country"));
  EXPECT_EQ(TextOf(game, "ScreenTitle"), "Settings");
  Press(game, Key::escape);
  EXPECT_EQ(TextOf(game, "ScreenTitle"), "Solo");
  Tap(game, "TopBar/Back");
  // One Escape more than there are screens to leave; the menu must stay usable.
  Press(game, Key::escape);
  EXPECT_TRUE(CanTap(game, "SoloButton"));
}

TEST(MenuJourney, TheNameAndCountryOutliveARestartAndSigningInReturnsToTheMenu) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  // The newline submits the field. The tag is expected to appear literally, and the blank entry
  // that follows must leave this name in place.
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
  // Looks the icon up afresh on each call and compares sprites by address, so it relies on
  // repeated loads giving the same sprite.
  const auto flagShown = [&] { return FindShown(game, "TopBar/Country/Icon")->Get<Icon>()->sprite.Get(); };
  EXPECT_EQ(flagShown(), CultureInfoStorage::LocalUserCountryInfo().FlagIcon().get());
  Tap(game, "TopBar/Country");
  Tap(game, "International");
  EXPECT_EQ(flagShown(), Resources::Load<Sprite>("ui/globe").get());

  Tap(game, "TopBar/SignIn");
  ASSERT_TRUE(
      game.RunUntil([&] { return SocialApiMain::Authenticated() && !CanTap(game, "TopBar/SignIn"); }));
  game.Run(1);
  ASSERT_TRUE(ClosePopUps(game));
  EXPECT_TRUE(CanTap(game, "SoloButton"));
}

TEST(MenuJourney, OptionsTakeEffectAndAreShownAgainAfterARestart) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  Tap(game, "SettingsButton");
  Tap(game, "Two buttons");
  Tap(game, "Sensitivity/Slider");
  Tap(game, "AutoRespawn");
  Screenshot(game, "settings_controls.png");
  Tap(game, "DisplayTab");
  // The page slides in from the left, and the one before goes out to the right.
  game.Run(0.1);
  Screenshot(game, "settings_sliding.png");
  // Lets the slide end, since the controls page must be gone before its text is checked.
  game.Run(0.5);
  Screenshot(game, "settings_display.png");
  EXPECT_FALSE(Shows(game, "Respawn at once after a fall"));
  Tap(game, "Quality/Dropdown");
  Tap(game, "Low");
  EXPECT_EQ(Quality::Level(), 0);
  Tap(game, "SoundTab");
  Tap(game, "SoundPage/AudioEnabled");
  Tap(game, "MusicVolume/Slider");
  Screenshot(game, "settings_sound.png");

  game.Restart();
  ASSERT_TRUE(LaunchToMenu(game));
  const std::pair<const char*, float> expected[] = {{"Controls", 1},        {"Sensitivity", 3.25f},
                                                    {"AutoRespawn", 1},     {"AudioEnabled", 0},
                                                    {"QualitySettings", 0}, {"MusicVolume", 0.5f}};
  // The tolerance allows for where a tap lands on a slider: 0.53 would pass for 0.5, while 0 and 1
  // stay distinct.
  for (const auto& [key, value] : expected) EXPECT_NEAR(Settings::GetValue(key), value, 0.06f) << key;
  Tap(game, "SettingsButton");
  EXPECT_TRUE(FindShown(game, "Hop/Selected"));
  EXPECT_FALSE(FindShown(game, "FreeLook/Selected"));
  Tap(game, "SoundTab");
  EXPECT_EQ(TextOf(game, "MusicVolume/Value"), "50%");
}

TEST(MenuJourney, TheAccountPageLinksToTheServersPagesAndQuits) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  Tap(game, "SettingsButton");
  Tap(game, "AccountTab");
  for (const char* link : {"Terms of use", "Privacy", "Copyright"}) {
    Tap(game, link);
    // Read right after the tap, before the next link replaces the address. The page's heading must
    // equal the link's text.
    const auto page = FetchBlocking({.url = Desktop::LastOpenedUrl()});
    EXPECT_TRUE(Contains(page.body, fmt::format("<h1>{}</h1>", link))) << Desktop::LastOpenedUrl();
  }
  Screenshot(game, "settings_account.png");
  Tap(game, "Quit game");
  EXPECT_TRUE(app().QuitRequested());
}

TEST(MenuJourney, WithoutAServerItOffersSoloPlayAndReconnects) {
  TestGame game;
  FlakyServer server(game);
  // Cut before launching, so that the game already starts without a connection.
  server.SetLine(ServerLine::refusing);
  const GameOptions options{.serverUrl = server.Url()};
  game.AllowError("");
  ASSERT_TRUE(LaunchToMenu(game, options));
  EXPECT_TRUE(Shows(game, "No connection"));
  EXPECT_TRUE(FindShown(game, "QuickSolo/Selected"));
  Screenshot(game, "menu_offline.png");

  Tap(game, "OnlineButton");
  EXPECT_TRUE(game.RunUntil([&] { return TextOf(game, "ScreenTitle") == "Solo"; }, 30));
  Screenshot(game, "menu_no_lobby.png");
  Press(game, Key::escape);

  // The line must be up before Reconnect is tapped.
  server.SetLine(ServerLine::up);
  Tap(game, "Reconnect");
  // Waiting for "auth" first proves that the game started over; the menu is already the current
  // scene, so waiting for it alone could succeed at once.
  ASSERT_TRUE(game.RunUntilScene("auth") && game.RunUntilScene("Menu"));
  ASSERT_TRUE(ClosePopUps(game));
  game.Step(2);
  EXPECT_FALSE(Shows(game, "No connection"));
}

}  // namespace
}  // namespace zv
