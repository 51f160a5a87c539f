#pragma once

#include <optional>

#include "engine/ui/controls.hpp"

namespace zv {

/// Runs the menu: greets the player, and opens and closes its sections by paths such as "shop/cases".
class UIMain : public Component {
 public:
  /// One part of a path, and what the scene does for it.
  struct UiSection {
    std::string path;
    Event<> open;
    Event<> close;
  };

  std::vector<UiSection> sections;
  std::vector<std::string> lastSections;  ///< The open paths, oldest first.
  Event<> onSecondOpen;                   ///< The menu is back after a run.

  static UIMain* Instance();
  /// The path opened last. It outlives the scene.
  static std::optional<std::string>& LastSection();
  /// Set by whoever returns to the menu from a run.
  static bool& isSecondOpen();
  /// Does nothing outside the menu.
  static void GoToSection(const std::string& path);

  /// Raises the events of the path's sections in the order of `sections`, one a frame.
  void OpenSection(const std::string& path);
  void CloseSection(const std::string& path);
  /// Opens the path unless it is the one on top: for buttons that stay in reach once it is open.
  void ShowSection(const std::string& path);
  /// Closes the path on top and opens this one in its place.
  void SwitchSection(const std::string& path);
  /// Closes the path on top, as the back key does.
  void Back();
  void OpenLastSection();

  /// Takes "template;header".
  static void OpenPopUP(const std::string& text);
  static void ShowBestScores();
  static void ButtonInvoke(Button* button) { button->onClick.Invoke(); }

 private:
  void OnStart() override;
  void OnFrame() override;
  /// An event, else the news, else the rating prompt. Whether an announcement opened.
  bool Greet();
  Routine Raise(std::string path, Event<> UiSection::*event);
};

/// One screen of the menu.
class MenuScreen : public Component {
 public:
  std::string title;
};

/// Shows the screen that was opened last, or the home screen when none is open.
class MenuScreens : public Component {
 public:
  Ref<Object> home;
  Ref<Text> title;
  Event<bool> onAtHome;
  Event<bool> onAwayFromHome;

  void Show(MenuScreen* screen);
  void Hide(MenuScreen* screen);

 private:
  void ShowTop();

  std::vector<Ref<MenuScreen>> open_;
  Ref<Object> shown_;
};

}  // namespace zv
