/*
 * Applies the settings that hold for the whole game, then passes purchases on to ParseAction and
 * setting changes on to the engine or the server call. OnCreate makes its object outlive scene
 * changes and registers the listener before the ads start. It fires onCreated last, so subscribers
 * run after all of that.
 */
#include "economy/items/app_root.hpp"

#include "economy/ads/ads_main.hpp"
#include "engine/core/describe.hpp"
#include "engine/render/quality.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/window/display.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {
namespace {

constexpr int kTargetFrameRate = 60;

}  // namespace

MainVrelManager* MainVrelManager::Instance() {
  return FindInstance<MainVrelManager>();
}

void MainVrelManager::OnCreate() {
  app().targetFrameRate = kTargetFrameRate;
  Display::SetFullScreen(false);
  app().runInBackground = true;
  KeepAcrossScenes::Activate(object);
  RegisterListener();
  AdsMain::Initialize();
  onCreated.Invoke();
}

void MainVrelManager::PurchaseDone(const MarketItem& item) {
  ParseAction(item, item.costType == CostType::real ? SavePriority::Important : SavePriority::NotImportant);
}

void MainVrelManager::SettingChanged(const std::string& id, float value, bool force) {
  if (id == "PushNotifications" && force) ges_Main::Call("PushNotificationsEnabled", {value > 0});
  // The value is cut toward zero first, so 2.9 selects level 2, not 3.
  if (id == "QualitySettings") Quality::SetLevel(RoundToInt(std::trunc(value)));
}

ZV_DESCRIBE(MainVrelManager, Component) {
  ZV_FIELDS(onCreated);
  ZV_OPERATIONS(InitializeMarketplace);
}

}  // namespace zv
