// Small components of the menu that only scenes use.
#include "backend/http/http_client.hpp"
#include "backend/remote_settings/remote_settings.hpp"
#include "economy/customization/loadout.hpp"
#include "engine/core/describe.hpp"
#include "engine/input/desktop.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/storage/stored_settings.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/window/display.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {
namespace {

/// Lets the server choose how the game fills the screen.
class NavBarHider : public Component {
  void OnStart() override {
    if (!rms_Main::Exist("settings_fullscreen") || !rms_Main::Exist("settings_fullscreenMode")) return;
    Display::SetMode(static_cast<FullScreenMode>(rms_Main::GetInt("settings_fullscreenMode")));
    Display::SetFullScreen(rms_Main::GetBool("settings_fullscreen"));
    Debugger::Log("<NavBarHider> [Start] Mode: " + EnumName(Display::Mode()) +
                  "; FullScreen: " + ToText(std::any(Display::FullScreen())));
  }
};

/// Lets fingers through while its object is hidden.
class IgnoreUiRaycastWhenInactive : public Component, public HitFilter {
 public:
  bool AcceptsHit(Vec2) const override { return object->ActiveInHierarchy(); }
};

/// The product's web pages, and the ways out of the menu.
class menuManager : public Component {
 public:
  std::string webAddress;  ///< When empty, the game's server has the pages.

  void openTerms() const { OpenPage("/ZuVrel/termsofuse.htm"); }
  void openPrivacy() const { OpenPage("/ZuVrel/privacypolicy.htm"); }
  void openDMCA() const { OpenPage("/ZuVrel/dmca.htm"); }

  static void gameLoad(const std::string& name) {
    Scenes::Load(name);
    StoredSettings::Flush();
  }

  /// A desktop has no background to send a game to, so it ends.
  static void gameExit() {
    app().runInBackground = false;
    StoredSettings::Flush();
    app().RequestQuit();
  }

  void setMinus(const std::string& operation) const { object->Send(operation, {-kNudge}); }
  void setPlus(const std::string& operation) const { object->Send(operation, {kNudge}); }

 private:
  static constexpr float kNudge = 0.5f;

  void OnCreate() override { app().time.scale = 1; }
  void OpenPage(const char* path) const {
    Desktop::OpenUrl((webAddress.empty() ? hnet_Main::SelectedRegion().ApiUrl : webAddress) + path);
  }
};

/// The runner of the home screen, dressed anew whenever it comes back into view.
class HomeRunner : public SelectedItemsController {
  void OnEnable() override { dressed_ = false; }
  void OnFrame() override {
    if (!std::exchange(dressed_, true)) Generate();
  }

  bool dressed_ = false;
};

}  // namespace

ZV_DESCRIBE(NavBarHider, Component) {}

ZV_DESCRIBE(IgnoreUiRaycastWhenInactive, Component) {}

ZV_DESCRIBE(menuManager, Component) {
  ZV_FIELDS(webAddress);
  ZV_OPERATIONS(openTerms, openPrivacy, openDMCA, gameLoad, gameExit, setMinus, setPlus);
}

ZV_DESCRIBE(HomeRunner, SelectedItemsController) {}

}  // namespace zv
