#include "progression/menu/menu_shell.hpp"

#include "backend/social/social_api.hpp"
#include "economy/customization/customization_screen.hpp"
#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/player/sound/music.hpp"
#include "progression/events/in_game_events.hpp"
#include "progression/menu/news.hpp"
#include "progression/menu/vote_prompt.hpp"

namespace zv {
namespace {

struct MenuMemory {
  std::optional<std::string> lastSection;
  bool isSecondOpen = false;
};

}  // namespace

UIMain* UIMain::Instance() {
  return FindInstance<UIMain>();
}

std::optional<std::string>& UIMain::LastSection() {
  return state<MenuMemory>().lastSection;
}

bool& UIMain::isSecondOpen() {
  return state<MenuMemory>().isSecondOpen;
}

void UIMain::GoToSection(const std::string& path) {
  if (UIMain* menu = Instance()) menu->OpenSection(path);
}

void UIMain::OnStart() {
  // What is equipped from a pop-up must show at once, also before the screen was ever opened.
  CustomizationMain::SetScreen(CustomizationUI::Instance());
  MusicInGame::SelectPlayList("loby");
  am_Stratum::Event("Social", "LaunchStep", "StartMenu");
  // Over an announcement the menu stays at home; the way back to the last screen waits for a later start.
  if (Greet()) return;
  if (std::exchange(isSecondOpen(), false)) onSecondOpen.Invoke();
}

bool UIMain::Greet() {
  // Without a canvas to show it on, nothing may be marked as shown.
  if (!MessageManager::MesCanvas()) return false;
  if (InGameEventsMain::DisplayAvailableEvent() || NewsManager::TryShowLatest()) return true;
  vt_Main::Launch();
  return false;
}

void UIMain::OnFrame() {
  if (Input::Pressed(Key::escape) && !MessageManager::BackKeyTaken()) Back();
}

void UIMain::OpenSection(const std::string& path) {
  lastSections.push_back(path);
  LastSection() = path;
  StartRoutine(Raise(path, &UiSection::open));
}

void UIMain::CloseSection(const std::string& path) {
  const auto entry = std::ranges::find(lastSections, path);
  if (entry != lastSections.end()) lastSections.erase(entry);
  StartRoutine(Raise(path, &UiSection::close));
}

void UIMain::ShowSection(const std::string& path) {
  if (lastSections.empty() || lastSections.back() != path) OpenSection(path);
}

void UIMain::SwitchSection(const std::string& path) {
  Back();
  ShowSection(path);
}

void UIMain::Back() {
  if (lastSections.empty()) return;
  // The last entry itself goes, so that a path that is open twice unwinds in the order it was opened.
  const std::string path = lastSections.back();
  lastSections.pop_back();
  // A run returns to where the player stood, not to a place they had left.
  LastSection() = lastSections.empty() ? std::nullopt : std::optional(lastSections.back());
  StartRoutine(Raise(path, &UiSection::close));
}

void UIMain::OpenLastSection() {
  if (const auto path = LastSection()) OpenSection(*path);
}

Routine UIMain::Raise(std::string path, Event<> UiSection::*event) {
  const auto parts = Split(path, '/');
  for (const UiSection& section : sections) {
    if (std::ranges::find(parts, section.path) == parts.end()) continue;
    (section.*event).Invoke();
    co_await EndOfFrame();
  }
}

void UIMain::OpenPopUP(const std::string& text) {
  const auto parts = Split(text, ';');
  if (parts.size() < 2) return;
  const auto nothing = [] {};
  MessageManager::GenerateMessage(parts[1], "", {}, nothing, 0, parts[0]);
}

void UIMain::ShowBestScores() {
  SocialApiMain::ShowAllLeaderboards();
}

void MenuScreens::Show(MenuScreen* screen) {
  open_.push_back(screen);
  ShowTop();
}

void MenuScreens::Hide(MenuScreen* screen) {
  const auto entry = std::find(open_.rbegin(), open_.rend(), screen);
  if (entry != open_.rend()) open_.erase(std::next(entry).base());
  ShowTop();
}

void MenuScreens::ShowTop() {
  Object* top = open_.empty() ? nullptr : open_.back()->object;
  if (shown_ && shown_ != top) shown_->SetActive(false);
  shown_ = top;
  home->SetActive(!top);
  if (top) {
    title->text = open_.back()->title;
    top->SetActive(true);
  }
  onAtHome.Invoke(!top);
  onAwayFromHome.Invoke(top != nullptr);
}

ZV_DESCRIBE(UIMain::UiSection) {
  ZV_FIELDS(path, open, close);
}

ZV_DESCRIBE(UIMain, Component) {
  ZV_FIELDS(sections, onSecondOpen);
  ZV_OPERATIONS(OpenSection, CloseSection, ShowSection, SwitchSection, Back, GoToSection, OpenLastSection,
                OpenPopUP, ShowBestScores, ButtonInvoke);
}

ZV_DESCRIBE(MenuScreen, Component) {
  ZV_FIELDS(title);
}

ZV_DESCRIBE(MenuScreens, Component) {
  ZV_FIELDS(home, title, onAtHome, onAwayFromHome);
  ZV_OPERATIONS(Show, Hide);
}

/// Lets a template, which can't point at the menu's shell, navigate it.
class MenuLink : public Component {
 public:
  static void Open(const std::string& path) {
    if (UIMain* menu = UIMain::Instance()) menu->ShowSection(path);
  }
  static void SwitchTo(const std::string& path) {
    if (UIMain* menu = UIMain::Instance()) menu->SwitchSection(path);
  }
  static void Back() {
    if (UIMain* menu = UIMain::Instance()) menu->Back();
  }
};

ZV_DESCRIBE(MenuLink, Component) {
  ZV_OPERATIONS(Open, SwitchTo, Back);
}

}  // namespace zv
