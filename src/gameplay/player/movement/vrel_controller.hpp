#pragma once

#include "economy/items/inventory.hpp"
#include "engine/core/value.hpp"
#include "engine/physics/body.hpp"
#include "foundation/settings/settings.hpp"
#include "gameplay/player/movement/movement_rules.hpp"
#include "gameplay/player/movement/surface_info.hpp"

namespace zv {

class Button;
class CameraSwipeController;
class CharacterCamera;
class CustomizationManager;
class fpsView;
class Joystick;
class RewardsDisplay;
class RPCHandler;
class SelectedItemsController;
class StatesController;
class Text;
class ViewChange;
class WorldSprite;
class WorldText;

/// Moves a player. Every player object has one; only the local player's runs, dies and finishes.
class VRelController : public Component,
                       public MotionState,
                       public ContactListener,
                       public ISettingChangeListener,
                       public LoadoutWearer {
 public:
  static constexpr const char* kDeadlyTag = "Deadly";
  static constexpr const char* kFinishTag = "Finish";
  static constexpr const char* kTeleportTag = "Teleport";
  static constexpr std::string_view kNoRecord = "WR: -.--";  ///< The label while the board has nobody.

  static VRelController* LocalController();
  /// The local controller if it is on this object, else null.
  static VRelController* LocalOn(const Object* object);
  /// Tells the season of a finish of the map being played, in that time.
  static void ReportToSeason(const std::string& finishTime);
  bool IsMine() const { return this == LocalController(); }

  /// The first start, once the in-game screen has handed over its references. Until then it stands still.
  void SStart();
  /// Back to a standing start, with a little hop.
  void Reset();
  /// Starts the run and its clock.
  void LaunchController();

  /// False while a race holds its players at the start.
  static bool CanUpdateMooving();
  bool IsStarted() const { return isStarted; }
  /// Started, or moving before the start in the tutorial.
  bool IsRunning() const;
  bool IsPaused() const { return isPaused; }
  void IsPaused(bool paused) { isPaused = paused; }
  bool AutoJump() const { return _autoJump; }
  void AutoJump(bool enabled);
  bool IsSurfing() const { return _isSurfing; }
  void IsSurfing(bool surfing);
  void Boost(Vec3 boost);
  /// Whether the allotted time counts down: only for a season challenge on this map's difficulty.
  bool CanTrackAlottedTime();

  /// Takes "idle", "run", "backRun", "jump", "landing", "death" and "respawn" to the character's animation.
  void UpdateState(std::string_view name);
  /// The last name given to UpdateState.
  const std::string& MovementState() const { return movementState_; }

  // The control schemes' buttons and keys: controller_schemes.cpp.
  void AddTouch(const std::string& key);
  void DropTouch(const std::string& key);
  void joystickJump();
  void joystickNotJump();
  void KeyboardController();
  /// Keys, looking around and the clocks, for a frame in which surf mode moves the player.
  void RideAlong();

  // What the map does to the player: controller_contacts.cpp.
  void OnContact(const Contact& contact) override;
  void Dead();
  void Finish();
  /// With `banner`, an advertising banner may show beside it.
  void DeadScreen(bool banner = true) const;

  // Looks, and the calls that share them: controller_appearance.cpp.
  /// The local player puts on what is equipped; a copy puts on the loadout `info`.
  void setSkinsIDs(const std::string& info);
  /// Only copies show a rank.
  void setRankIDs(int experience) const;
  void SelectWeapon(const std::string& section);
  /// Tells the others the loadout, the weapon and the experience.
  void TotalSync() const;
  void InitResources();
  void ResetWeapon() override { InitResources(); }
  /// Fetches the map's world record for the label.
  void wrupdate();
  void openRecords() const;
  /// Inside a remote call: whether this is a copy, and its owner made the call.
  bool CalledByRemoteOwner() const;
  void RPC_SyncTotal(const std::string& loadout, const std::string& section, int experience);
  void RPC_SyncSelectedWeapon(const std::string& section);
  void RPC_SyncSkins(const std::string& loadout);
  void RPC_SyncRank(int experience) const;
  /// Another player knocks the local one into the air.
  void RPC_TakeItBoy();

  void SettingChanged(const std::string& id, float value, bool force) override;

  SelectedItemsController* CustomizationControl() const;
  CustomizationManager* CustomManager() const;

  // Each is found on first use and kept.
  StatesController* MStatesController();
  CharacterCamera* CharacterCam();
  zv::ViewChange* ViewChange();
  Joystick* OnScreenJoystick();
  zv::CameraSwipeController* CameraSwipeController();

  /// After the platforms and the touch zones; before the main-thread queue, so a turn is seen in its own
  /// frame.
  int Order() const override { return -10; }

  // Set on the template.
  Ref<WorldText> txt_nickname;
  Ref<WorldSprite> _rankUI;
  Ref<RPCHandler> RPC_Handler;

  // Handed over by the in-game screen.
  Ref<fpsView> countFPS;
  Ref<Button> respButton;
  Ref<RewardsDisplay> rewardUI;
  Ref<Object> startText, blackScreen, deadScreen, pauseScreen, finishScreen;
  Ref<Text> yourtimeUI, besttimeUI, finishWrUI, wrUI;
  Ref<Object> useButtons_panel, useJoystick_panel, useJoystick_panelB, useJoystick_panelBCasual;

  // Found by SStart.
  Ref<CharacterBody> player;
  Ref<RigidBody> player2;
  Ref<Text> secondsText, speedText;
  Ref<Object> hit_splash;

  std::optional<SurfaceInfo> LastSurface;
  Vec3 lastSurfaceAngle{0};
  bool isTeleport = false;
  Vec3 tpPos{0};
  Quat tpRot = kNoRotation;

  std::string LocalCustomizationInfo;  ///< The loadout, as JSON.
  std::string LocalSelectedWeapon;

  int curdies = 0;  ///< Deaths since the last finish.
  bool isStarted = false;
  bool isPaused = false;
  bool autoResp = false;
  bool useSlide = true;
  bool useGyro = false;

  /// As a reset begins.
  Signal<> resetting;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnFocus(bool focused) override;

 private:
  bool Ready() const { return player && IsMine(); }
  bool PassStartGate();
  /// Whether this run is the tutorial's, which needs no start.
  bool InTutorialRun() const;
  void Moving();
  void AdvanceClocks();
  void ShowTimeAndSpeed();
  void OnGroundLogic();
  void FinishRace();
  void ShowResult();
  void SyncWithSpectators();

  void ShowNickName() const;
  void UpdateAnimationSpeed();
  /// Only the local player tells, and only in a room.
  void TellOthers(const std::string& method, Value::List arguments) const;
  Routine ShowHitSplash();

  void SelectControls(int number);
  void RunSchemes(bool grounded, Quat rotation);
  StepInput CaptureInput(bool grounded, Quat rotation);
  void ControllerTouch(const StepInput& input);
  void ControllerJoyA(const StepInput& input);
  void ControllerJoyB(const StepInput& input);
  void Post(const StepEffects& effects);
  void JumpKey();
  void JoystickBKeys();
  /// While paused: lets go of what is let go, and drops swipes, so that nothing is stuck or saved up.
  void ReleaseKeys();
  void SlideLook();

  bool _isSurfing = false;
  bool emptyBoard_ = false;  ///< The server answered that nobody is on this map's board.
  std::optional<bool> _canTrackAlottedTime;
  float speedSyncDelta = 0;
  std::string movementState_;
  Ref<StatesController> states_;
  Ref<CharacterCamera> camera_;
  Ref<zv::ViewChange> viewChange_;
  Ref<Joystick> joystick_;
  Ref<zv::CameraSwipeController> swipeZone_;
};

}  // namespace zv
