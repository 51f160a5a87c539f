/*
 * Connects the scene's HUD and its screens to the local player and the run. UpdateDisplays shows
 * the loading panel and clears isSet; OnFrame then waits for a controller to exist, and HandOver
 * gives it the UI references and starts it. From then on the screen methods show and hide panels,
 * pause the game and pace the banners, while the button methods forward to the controller or
 * GameManager. OnLateFrame derives the HUD's visibility and input from which panels are active, so
 * the screen methods need not set them.
 */
#include "gameplay/player/hud/game_ui.hpp"

#include "economy/ads/ad_pacing.hpp"
#include "economy/ads/ads_main.hpp"
#include "economy/items/inventory.hpp"
#include "economy/items/rewards_display.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/threads/timers.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/cameras/third_person_camera.hpp"
#include "gameplay/player/cameras/view_change.hpp"
#include "gameplay/player/hud/hud_widgets.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/sound/sound_manager.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {
namespace {

using View = ViewChange::ViewType;

constexpr double kSplashSeconds = 1;
constexpr double kBannerMilliseconds = 3000;
constexpr double kBannerLingerMilliseconds = 1000;
constexpr float kFullTilt = 30;
constexpr Color kQuietButton{0.3f, 0.36f, 0.5f, 1};

// Null until there is a local player, so callers test it on each use and don't keep it.
VRelController* Player() {
  return GameManager::Controller();
}

bool IsEquipped(const std::string& weaponType) {
  return !CustomizationMain::GetSelectedItems(weaponType).empty();
}

}  // namespace

ZV_DESCRIBE(GameUI, Component) {
  ZV_FIELDS(countFPS, startText, blackScreen, deadScreen, pauseScreen, finishScreen, respSplash,
            changeWeaponObject, loading_panel, slash_btn, chMode_btn, chatCanvas, respButton);
  ZV_FIELDS(yourtimeUI, besttimeUI, finishWrUI, wrUI, rewardUI, useButtons_panel, useJoystick_panel,
            useJoystick_panelB, useJoystick_panelBCasual);
  ZV_FIELDS(hud, screens, newBestBadge, autoRunToggle, autoJumpToggle, weaponTypes);
  ZV_OPERATIONS(PauseOn, PauseOff, DeadScreenOn, DeadScreenOff, FinishScreenOn, FinishScreenOff,
                respawnPlayer, gameRestart, TryRestart, QuickRestart, gameExit, gameNext, ChangeModeComponent,
                openRecords);
  ZV_OPERATIONS(AddTouch, DropTouch, joystickJump, joystickNotJump, ResetCameraTilt, ChangeCameraTilt,
                ChangeCameraView, ChangeWeapon);
  // A second name for the same operation, so scene events may use either.
  type.Operation("playerRespawn", &GameUI::respawnPlayer);
  type.Property("AutoRun", &GameUI::AutoRun, &GameUI::SetAutoRun);
  type.Property("AutoJump", &GameUI::AutoJump, &GameUI::SetAutoJump);
}

GameUI* GameUI::Instance() {
  return FindInstance<GameUI>();
}

ThirdPersonCamera* GameUI::ThirdPersCam() {
  return FindInstance<ThirdPersonCamera>();
}

void GameUI::UpdateDisplays() {
  const Ref<GameUI> self = Instance();
  if (self->loading_panel) self->loading_panel->SetActive(true);
  self->chMode_btn->SetActive(MultiplierMainManager::CurrentMode() == RoomType::standardMP);
  if (self->slash_btn) self->slash_btn->SetActive(false);
  // Makes OnFrame hand the references over again as soon as a controller is found.
  self->isSet = false;
}

void GameUI::OnCreate() {
  // Counts as a banner just allowed, so none is offered in the first three seconds.
  bannerTime = app().DeviceClock().UtcNow();
}

void GameUI::OnStart() {
  UpdateDisplays();
}

void GameUI::OnFrame() {
  if (!isSet && Player()) HandOver(*Player());
}

void GameUI::OnLateFrame() {
  const bool loading = loading_panel && loading_panel->ActiveSelf();
  const bool screenOpen = pauseScreen->ActiveSelf() || deadScreen->ActiveSelf() || finishScreen->ActiveSelf();
  hud->alpha = screenOpen ? 0 : 1;
  // While loading, the HUD stays visible but takes no input; an open screen hides it as well.
  hud->interactable = hud->blocksInput = !screenOpen && !loading;
  screens->interactable = !loading;
}

void GameUI::HandOver(VRelController& controller) {
  // The references must all be in place before SStart, the last step here, starts the controller.
  controller.countFPS = countFPS;
  controller.startText = startText;
  controller.blackScreen = blackScreen;
  controller.deadScreen = deadScreen;
  controller.pauseScreen = pauseScreen;
  controller.finishScreen = finishScreen;
  controller.respButton = respButton;
  controller.yourtimeUI = yourtimeUI;
  controller.besttimeUI = besttimeUI;
  controller.finishWrUI = finishWrUI;
  controller.wrUI = wrUI;
  controller.rewardUI = rewardUI;
  controller.useButtons_panel = useButtons_panel;
  controller.useJoystick_panel = useJoystick_panel;
  controller.useJoystick_panelB = useJoystick_panelB;
  controller.useJoystick_panelBCasual = useJoystick_panelBCasual;

  // The change button has a purpose only when at least two kinds are equipped.
  changeWeaponObject->SetActive(std::ranges::count_if(weaponTypes, IsEquipped) > 1);
  // Both indices start at the weapon section last used, so the first ChangeWeapon moves on from
  // it. A section that isn't a weapon type leaves them as they were.
  const auto held = std::ranges::find(weaponTypes, CustomizationMain::LastSection());
  if (held != weaponTypes.end()) curWeapon = lastWeapon = static_cast<int>(held - weaponTypes.begin());
  // A new player looks out of its own eyes.
  if (ThirdPersCam()) ThirdPersCam()->Deactivate();
  isSet = true;
  if (loading_panel) loading_panel->SetActive(false);
  blackScreen->SetActive(true);
  controller.SStart();
}

// The screens.

void GameUI::PauseOn(bool banner) {
  // A second call while paused would pause the game again and offer another banner.
  if (pauseScreen->ActiveSelf()) return;
  // Read afresh at each opening, because the controller holds the values, not the toggles.
  autoRunToggle->isOn = AutoRun();
  autoJumpToggle->isOn = AutoJump();
  // The connection may have been lost since the run began.
  chMode_btn->SetActive(MultiplierMainManager::CurrentMode() == RoomType::standardMP);
  pauseScreen->SetActive(true);
  chatCanvas->SetActive(true);
  GameManager::PauseOn();
  OfferBanner(banner);
}

void GameUI::PauseOff() {
  // BackToRun and gameExit call this whether or not the game is paused; without this test they
  // would resume a game that wasn't paused and schedule a banner's removal.
  if (!pauseScreen->ActiveSelf()) return;
  pauseScreen->SetActive(false);
  chatCanvas->SetActive(false);
  GameManager::PauseOff();
  HideBannerSoon();
}

void GameUI::DeadScreenOn(bool banner) {
  if (deadScreen->ActiveSelf()) return;
  deadScreen->SetActive(true);
  chatCanvas->SetActive(true);
  // Only while the deaths count towards an advertisement; at a threshold of 0 there are none.
  if (InGameAdsController::DeathsCount() < InGameAdsController::Threshold()) OfferBanner(banner);
}

void GameUI::DeadScreenOff() {
  if (!deadScreen->ActiveSelf()) return;
  deadScreen->SetActive(false);
  chatCanvas->SetActive(false);
  HideBannerSoon();
}

double GameUI::MillisecondsSinceBanner() const {
  // Whole milliseconds, rounded down: 2.9996 s counts as 2999, which is still short of the three
  // seconds.
  return std::floor(ToSeconds(app().DeviceClock().UtcNow() - bannerTime) * 1000);
}

void GameUI::OfferBanner(bool wanted) {
  // An unwanted offer uses up the slot too. After one at 0 s, a wanted banner at 2 s is refused,
  // and one at 3 s is shown.
  if (MillisecondsSinceBanner() < kBannerMilliseconds) return;
  bannerTime = app().DeviceClock().UtcNow();
  if (wanted) AdsMain::ShowBanner();
}

void GameUI::HideBannerSoon() const {
  // Gives a banner its full three seconds: if the last was allowed 1200 ms ago, removal comes in
  // 1800 ms. Once the three seconds are over, it comes after one more second.
  const double left = kBannerMilliseconds - MillisecondsSinceBanner();
  TimerBehavior::After(left > 0 ? left : kBannerLingerMilliseconds,
                       [] { AdsMain::BannerDestroy(true, false); });
}

void GameUI::FinishScreenOn() {
  if (finishScreen->ActiveSelf()) return;
  const float best = MapsManager::GetMapBestTime(MapsManager::LastMapName());
  // A best of 0 stands for no time yet. The comparison is strict, so equalling the best earns no
  // badge, nor would this run's own time if it were already stored as the best.
  newBestBadge->SetActive(best == 0 || GameManager::RecordTimer() < best);
  finishScreen->SetActive(true);
}

void GameUI::FinishScreenOff() {
  finishScreen->SetActive(false);
}

void GameUI::ShowCheckpointSplash() {
  SoundManager::PlaySound("audio/checkpoint");
  // The earlier timer has to go first, or it would hide the new splash too soon when two
  // checkpoints come within a second.
  splash_.Stop();
  // Switching off and on again makes a splash that is still showing start over.
  respSplash->SetActive(false);
  respSplash->SetActive(true);
  splash_ = zv::StartRoutine(respSplash, HideCheckpointSplash());
}

Routine GameUI::HideCheckpointSplash() {
  co_await Wait(kSplashSeconds);
  respSplash->SetActive(false);
}

// Their buttons.

void GameUI::respawnPlayer() {
  if (!Player()) return;
  GameManager::Instance()->playerRespawn(Player()->object);
  // Comes after the respawn, since it places the camera by where the player now stands.
  BackToRun();
}

void GameUI::gameRestart() {
  if (!Player()) return;
  GameManager::Instance()->gameRestart();
  BackToRun();
}

void GameUI::BackToRun() {
  chatCanvas->SetActive(false);
  // Jumps to the new place; otherwise the camera would glide there from where the player was
  // before.
  if (ThirdPersCam()) ThirdPersCam()->UpdatePositioning(true);
  PauseOff();
  FinishScreenOff();
  blackScreen->SetActive(true);
}

void GameUI::TryRestart() {
  // After an advertisement, when one is due.
  const auto restart = [restart = Bind(this, [this] { gameRestart(); })] {
    InGameAdsController::AfterAdIfDue(restart);
  };
  MessageManager::GenerateMessage(
      "Confirm",
      "Do you want to restart this level?\n<color=\"#DC143C\">Your checkpoint progress will be lost.</color>",
      {{.name = "Yes", .messageDelegate = restart, .isCloseButton = true},
       {.name = "No", .isCloseButton = true, .color = kQuietButton}},
      [] {}, 0, "ErrorPopUp");
  // That pop-up shows markup as it stands, since most of its messages come from outside. This one is ours.
  if (InfoPopUP* popUp = MessageManager::LastPopUp()) popUp->messageField->literal = false;
}

void GameUI::QuickRestart() {
  // Below 1 no checkpoint has been reached, so nothing is lost and no question is asked.
  if (GameManager::LastRespawnPoint() < 1) return gameRestart();
  // The dead screen already covers the run, so the pause screen is not opened over it.
  if (!deadScreen->ActiveSelf()) PauseOn(false);
  TryRestart();
}

void GameUI::gameExit() {
  // The screens are closed before leaving, while GameManager can still be told that the pause is
  // over.
  FinishScreenOff();
  PauseOff();
  DeadScreenOff();
  if (GameManager::Instance()) GameManager::Instance()->gameExit();
}

void GameUI::gameNext() {
  if (GameManager::Instance()) GameManager::Instance()->gameNext();
}

void GameUI::ChangeModeComponent() {
  GameManager::SpectateMode(true, true);
}

void GameUI::openRecords() {
  if (Player()) Player()->openRecords();
}

// The controls.

void GameUI::AddTouch(const std::string& key) {
  if (Player()) Player()->AddTouch(key);
}

void GameUI::DropTouch(const std::string& key) {
  if (Player()) Player()->DropTouch(key);
}

void GameUI::joystickJump() {
  if (Player()) Player()->joystickJump();
}

void GameUI::joystickNotJump() {
  if (Player()) Player()->joystickNotJump();
}

bool GameUI::AutoRun() {
  return Player() && Player()->AutoRun;
}

void GameUI::SetAutoRun(bool enabled) {
  if (Player()) Player()->AutoRun = enabled;
}

bool GameUI::AutoJump() {
  return Player() && Player()->AutoJump();
}

void GameUI::SetAutoJump(bool enabled) {
  if (Player()) Player()->AutoJump(enabled);
}

void GameUI::ResetCameraTilt() {
  Settings::SetSetting("CameraTilt", kFullTilt);
}

void GameUI::ChangeCameraTilt(Vec2 value) {
  // Halfway, at y = 0.5, this gives 30 - 15 = 15 degrees.
  Settings::SetSetting("CameraTilt", kFullTilt - value.y * kFullTilt);
}

void GameUI::ChangeCameraView() {
  ViewChange* views = Player() ? Player()->ViewChange() : nullptr;
  if (!views) return;
  // Switches between these two views; a model in plain ThirdPerson is left as it is.
  if (views->LastView == View::FirstPerson) {
    StartRoutine(LookFromOutside());
  } else if (views->LastView == View::ThirdPersonStatic) {
    ThirdPersCam()->Deactivate();
    views->SelectView(View::FirstPerson);
  }
}

Routine GameUI::LookFromOutside() {
  ThirdPersCam()->Activate();
  // The camera is already rendering, but its following is held back until the end of the frame,
  // and the model's view changes after that.
  ThirdPersCam()->SetEnabled(false);
  co_await EndOfFrame();
  ThirdPersCam()->SetEnabled(true);
  // Tested again because the player may have gone during the wait.
  if (Player()) Player()->ViewChange()->SelectView(View::ThirdPersonStatic);
}

void GameUI::ChangeWeapon() {
  if (!Player()) return;
  const int count = static_cast<int>(weaponTypes.size());
  // Tries each type once, starting after the current one. Holding the knife with just the rifle
  // also equipped, it skips index 1 and selects index 2. With nothing else equipped, curWeapon
  // comes full circle and no weapon is selected. An empty list skips the loop and so the division
  // by zero.
  for (int tried = 0; tried < count; ++tried) {
    curWeapon = (curWeapon + 1) % count;
    if (curWeapon == lastWeapon || !IsEquipped(weaponTypes[curWeapon])) continue;
    lastWeapon = curWeapon;
    return Player()->SelectWeapon(weaponTypes[curWeapon]);
  }
}

}  // namespace zv
