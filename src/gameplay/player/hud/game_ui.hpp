#pragma once

#include "engine/core/date_time.hpp"
#include "engine/scene/component.hpp"

namespace zv {

class Button;
class CanvasGroup;
class fpsView;
class RewardsDisplay;
class Text;
class ThirdPersonCamera;
class Toggle;
class VRelController;

/// The heads-up display and the pause, dead and finish screens. It starts the local player once there is one,
/// and passes the buttons on to it. What needs a player does nothing without one.
class GameUI : public Component {
 public:
  Ref<fpsView> countFPS;
  Ref<Object> startText, blackScreen, deadScreen, pauseScreen, finishScreen, respSplash;
  Ref<Object> changeWeaponObject, loading_panel, slash_btn, chMode_btn, chatCanvas;
  Ref<Button> respButton;
  Ref<Text> yourtimeUI, besttimeUI, finishWrUI, wrUI;
  Ref<RewardsDisplay> rewardUI;
  Ref<Object> useButtons_panel, useJoystick_panel, useJoystick_panelB, useJoystick_panelBCasual;
  Ref<CanvasGroup> hud;      ///< Gives way to the screens.
  Ref<CanvasGroup> screens;  ///< Takes no keys while the loading panel covers it.
  Ref<Object> newBestBadge;
  Ref<Toggle> autoRunToggle, autoJumpToggle;

  std::vector<std::string> weaponTypes{"knife", "pistol", "rifle"};
  int curWeapon = 0;
  int lastWeapon = 0;
  DateTime bannerTime;  ///< When a banner was last allowed.
  bool isSet = false;   ///< The player has been handed its references.

  static GameUI* Instance();
  static ThirdPersonCamera* ThirdPersCam();
  /// Makes ready for a new player.
  static void UpdateDisplays();

  void PauseOn(bool banner);
  void PauseOff();
  void DeadScreenOn(bool banner);
  void DeadScreenOff();
  void FinishScreenOn();
  void FinishScreenOff();
  void ShowCheckpointSplash();

  void respawnPlayer();
  void gameRestart();
  /// Asks first.
  void TryRestart();
  /// Asks only when there is a checkpoint to lose.
  void QuickRestart();
  void gameExit();
  static void gameNext();
  /// Leaves the run to watch the others.
  static void ChangeModeComponent();
  static void openRecords();

  static void AddTouch(const std::string& key);
  static void DropTouch(const std::string& key);
  static void joystickJump();
  static void joystickNotJump();
  static bool AutoRun();
  static void SetAutoRun(bool enabled);
  static bool AutoJump();
  static void SetAutoJump(bool enabled);

  static void ResetCameraTilt();
  /// From a slider's position: level at y = 1, 30 degrees down at 0.
  static void ChangeCameraTilt(Vec2 value);
  void ChangeCameraView();
  /// To the next kind of weapon of which one is equipped.
  void ChangeWeapon();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void HandOver(VRelController& controller);
  void BackToRun();
  double MillisecondsSinceBanner() const;
  /// One banner is allowed every three seconds, whether it is `wanted` or not.
  void OfferBanner(bool wanted);
  void HideBannerSoon() const;
  Routine HideCheckpointSplash();
  Routine LookFromOutside();

  RoutineHandle splash_;
};

}  // namespace zv
