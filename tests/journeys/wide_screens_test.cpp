/*
 * Walks through the menu, the run and its panels on a wide phone screen and takes screenshots of
 * what a player sees at each stop. The checks look for a text, a button or a panel that must be
 * shown or tappable there, and leave the finer layout to the pictures. Tests that visit several
 * schemes or maps use one game throughout, so each pass has to find its way back to the menu
 * before the next can start.
 */
#include <fmt/format.h>

#include "foundation/settings/settings.hpp"
#include "gameplay/player/movement/movement_rules.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/maps_manager.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

constexpr glm::ivec2 kWide{2400, 1080};

// A phone held sideways: the run's screens keep their panels whole and in the middle.
TEST(WideScreens, TheRunShowsEveryScreenWhole) {
  TestGame game;
  // Set before the launch, so that the menu and everything after it opens at the wide size.
  game.Enter().screenSize = kWide;
  ASSERT_TRUE(LaunchToMenu(game));
  ReadTheNews(game);
  Screenshot(game, "wide_menu.png");
  ASSERT_TRUE(Tap(game, "SettingsButton"));
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "Sensitivity"));
  Screenshot(game, "wide_settings.png");
  Press(game, Key::escape);
  ASSERT_TRUE(Tap(game, "SoloButton") && Tap(game, MapsList::GetMap("first_steps")->displayName()));
  game.Run(0.5);
  Screenshot(game, "wide_pop_up.png");
  ASSERT_TRUE(Tap(game, "ZU VREL") && game.RunUntil(HasControl));
  game.Run(1);
  Screenshot(game, "wide_start.png");

  // Starts the run, as the speed display is expected only once the player is under way.
  Press(game, Key::w);
  game.Run(3);
  EXPECT_TRUE(Shows(game, "Speed: "));
  Screenshot(game, "wide_hud.png");
  Press(game, Key::escape);
  game.Run(0.5);
  EXPECT_TRUE(CanTap(game, "Exit to menu"));
  Screenshot(game, "wide_pause.png");
  ASSERT_TRUE(Tap(game, "Resume"));

  // Falling off brings up the death screen. The respawn after it is needed, because FinishMap has
  // to begin with a living player.
  ASSERT_TRUE(FallOffMap(game));
  game.Run(0.5);
  EXPECT_TRUE(CanTap(game, "Respawn"));
  Screenshot(game, "wide_dead.png");
  ASSERT_TRUE(Tap(game, "Respawn"));

  ASSERT_TRUE(FinishMap(game));
  game.Run(0.5);
  EXPECT_TRUE(CanTap(game, "Next map"));
  Screenshot(game, "wide_finish.png");
}

// A phone's four control schemes, each with its own panel, on both a wide and a small screen.
TEST(WideScreens, EachSchemeShowsItsPanelOnly) {
  // The scheme goes into the stored setting as a number; the name finds its panel and labels the
  // screenshots.
  const std::pair<ControlScheme, const char*> panels[] = {{ControlScheme::joystickA, "JoystickAPanel"},
                                                          {ControlScheme::buttons, "ButtonsPanel"},
                                                          {ControlScheme::joystickB, "JoystickBPanel"},
                                                          {ControlScheme::joystickBCasual, "CasualPanel"}};
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  ReadTheNews(game);
  for (const auto& [scheme, panel] : panels) {
    SCOPED_TRACE(panel);
    // Chosen in the menu, ahead of StartMap, so that the run opens with this scheme.
    Settings::SetSetting("Controls", static_cast<float>(scheme));
    ASSERT_TRUE(StartMap(game, "first_steps"));
    TapAt(game, {640, 200});  // A finger, which shows the touch controls.
    game.Run(1);
    // Four checks in each of four passes: a panel is shown exactly when it belongs to the current
    // scheme. The comparison of name with panel is one of pointers, which works because both come
    // from the same array entry; names copied from elsewhere would need a comparison of their
    // text.
    for (const auto& [other, name] : panels)
      EXPECT_EQ(FindShown(game, name) != nullptr, name == panel) << name;
    // The width in the file name keeps the two sizes apart, as in panel_ButtonsPanel_2400.png and
    // panel_ButtonsPanel_1280.png.
    for (const glm::ivec2 size : {kWide, glm::ivec2(1280, 720)}) {
      Screenshot(game, fmt::format("panel_{}_{}.png", panel, size.x), size);
    }
    Press(game, Key::escape);
    ASSERT_TRUE(Tap(game, "Exit to menu") && game.RunUntilScene("Menu"));
  }
}

// Each map, as the player first sees it.
TEST(WideScreens, EveryMapOpensOnItsCourse) {
  TestGame game;
  game.Enter().screenSize = kWide;
  ASSERT_TRUE(LaunchToMenu(game));
  ReadTheNews(game);
  // Covers whatever the list holds, so a newly added map is tested without a change here. Its id
  // starts the map and names the picture, while its display name is what the screen must show.
  for (const MapRecord& map : MapsList::Maps()) {
    SCOPED_TRACE(map->id);
    ASSERT_TRUE(StartMap(game, map->id));
    game.Run(1);
    EXPECT_TRUE(Shows(game, map->displayName()));
    Screenshot(game, "map_" + map->id + ".png");
    // StartMap begins from the menu, so leave the run before the next map.
    Press(game, Key::escape);
    ASSERT_TRUE(Tap(game, "Exit to menu") && game.RunUntilScene("Menu"));
  }
}

}  // namespace
}  // namespace zv
