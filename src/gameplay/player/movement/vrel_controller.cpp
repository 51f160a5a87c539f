/*
 * Runs the local player's frame: the start gate, the keys, the move and then the clocks. Moving
 * builds the velocity, lets the active control scheme and the ground logic work on it, moves the
 * body and picks the animation state. The physics step refreshes the labels, tells spectators and
 * governs the speed. Copies of other players share the class, but Ready keeps them out of both
 * loops, as it does the local player until SStart has found the body.
 */
#include "gameplay/player/movement/vrel_controller.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/render/world_picture.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/data_binding.hpp"
#include "gameplay/multiplayer/race/race_match.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/cameras/character_camera.hpp"
#include "gameplay/player/cameras/swipe_controller.hpp"
#include "gameplay/player/cameras/third_person_camera.hpp"
#include "gameplay/player/cameras/view_change.hpp"
#include "gameplay/player/hud/hud_widgets.hpp"
#include "gameplay/player/movement/slow_motion.hpp"
#include "gameplay/player/rpc_handler.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/run/globals.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/season_pass/season_progress.hpp"
#include "progression/tutorial/tutorial.hpp"

namespace zv {
namespace {

struct LocalPlayer {
  Ref<VRelController> controller;
};

/// Also one that a setting has hidden.
Text* FindText(std::string_view name) {
  for (Text* text : Scenes::FindAll<Text>(true)) {
    if (text->object->name == name) return text;
  }
  return nullptr;
}

// A challenge counts when the season has an allotted time and lists this map's difficulty; in race
// mode none does.
bool AChallengeTimesThisMap() {
  const MapRecord map = MapsManager::LastMapToLoad();
  if (!map || !SPM_Main::ProgressTrackingEnabled() || MultiplierMainManager::CurrentMode() == RoomType::race)
    return false;
  auto keys = SPM_Main::ActiveChalengesKeys();
  return keys.contains("allotted_time") && std::ranges::count(keys["difficulty"], map->Difficulty()) > 0;
}

/// The tutorial's lessons are written for the scheme that a new player starts with.
bool TutorialTeaches(const MotionState& state) {
  return state.useJoystickB && !state.useJoystickC;
}

bool AsksToStart() {
  constexpr std::array kKeys{Key::w, Key::a, Key::s, Key::d, Key::space};
  return !Input::Touches().empty() || std::ranges::any_of(kKeys, Input::Held);
}

}  // namespace

ZV_DESCRIBE(VRelController, Component) {
  ZV_OPERATIONS(AddTouch, DropTouch, joystickJump, joystickNotJump, Reset, LaunchController);
  ZV_FIELDS(txt_nickname, _rankUI, RPC_Handler);
  ZV_REMOTE_CALLS(RPC_SyncTotal, RPC_SyncSelectedWeapon, RPC_SyncSkins, RPC_SyncRank, RPC_TakeItBoy);
}

VRelController* VRelController::LocalController() {
  return state<LocalPlayer>().controller;
}

VRelController* VRelController::LocalOn(const Object* object) {
  VRelController* local = LocalController();
  return local && local->object == object ? local : nullptr;
}

void VRelController::OnCreate() {
  const auto* view = object->Get<NetworkView>();
  // Without a network view there is no other owner, so the object counts as the local player's.
  if (!view || view->IsMine()) state<LocalPlayer>().controller = this;
}

void VRelController::OnStart() {
  ShowNickName();
  bonusSpeed = 1;
  rotQ = 1;
  defSpeed = 4;
  gravity = 12;
}

void VRelController::SStart() {
  player = object->Get<CharacterBody>();
  player2 = object->Get<RigidBody>();
  secondsText = FindText("SecondsText");
  speedText = FindText("SpeedText");
  auto* outsideCamera = FindInstance<ThirdPersonCamera>();
  if (outsideCamera && LocalController()) outsideCamera->SetTarget(LocalController()->object);
  speed = defSpeed;
  // Copies stop here, with their references found; what follows touches global state, input and
  // screens that belong to the local player.
  if (!IsMine()) return;

  hit_splash = Scenes::Find("gameCanvas/hitSplash");
  if (hit_splash) hit_splash->SetActive(false);
  Globals::Dead() = Globals::Finish() = isPaused = false;
  Input::SetMultiTouch(true);
  Reset();
  useGyro = false;
  useSlide = true;
  Input::SetGyroscope(false);
  isStarted = false;
  if (startText) startText->SetActive(!InTutorialRun());
  RegisterListener();
  CustomizationMain::SetWearer(this);
  wrupdate();
  InitResources();
}

void VRelController::Reset() {
  // Must come first: a surfing player is handed back by this signal, which writes the ramp's speed
  // and vertical velocity into this controller. The lines below then replace them. Emitted last,
  // it would carry the surf speed into the new start.
  resetting.Emit();
  if (CharacterCam()) camera_->Reset();
  // The direction is saved before the stick is recentred. The member is used directly, so a stick
  // not yet looked up is skipped here.
  if (joystick_) beforeJumpMagnitude = joystick_->Direction();
  if (OnScreenJoystick()) joystick_->Recenter();
  if (useJoystickA) Input::SetAxis(kTurnAxis, 0);
  if (useJoystickB && CameraSwipeController()) swipeZone_->SetTempX(0);
  velocity = kUp * kJumpSpeed;
  speed = defSpeed;
  // Auto-jump outlives a reset; a jump that was merely held doesn't.
  isJumping = _autoJump;
  isTeleport = false;
  touches.clear();
  UpdateState("respawn");
}

void VRelController::LaunchController() {
  isStarted = true;
  if (startText) startText->SetActive(false);
  app().time.scale = 1;
}

void VRelController::AutoJump(bool enabled) {
  _autoJump = isJumping = enabled;
  beforeJumpMagnitude = {};
}

void VRelController::IsSurfing(bool surfing) {
  _isSurfing = surfing;
  // The surface is forgotten on both swaps, so its motion during the ride isn't applied to the
  // player afterwards.
  LastSurface.reset();
}

void VRelController::Boost(Vec3 boost) {
  _isBoosted = true;
  velocity += boost;
}

void VRelController::OnFocus(bool focused) {
  if (focused && Ready()) Reset();
}

bool VRelController::IsRunning() const {
  return isStarted || InTutorialRun();
}

bool VRelController::InTutorialRun() const {
  return TutorialTeaches(*this) && TutorialManager::ShowsStep();
}

// The tutorial's run needs no start. Another scheme than the one that it teaches ends the tutorial; a step
// that this run doesn't show waits for its own scene, and the run starts as any other.
bool VRelController::PassStartGate() {
  if (isStarted) return true;
  if (!TutorialManager::Finished() && !TutorialTeaches(*this)) TutorialManager::Finished(true);
  const bool tutorial = InTutorialRun();
  if (startText) startText->SetActive(!tutorial);
  // Lets the frame through without setting isStarted, so IsRunning has to ask for the tutorial as
  // well.
  if (tutorial) return true;
  if (!isPaused && AsksToStart()) LaunchController();
  return isStarted;
}

bool VRelController::CanUpdateMooving() {
  return !RaceGameManager::HoldsPlayers();
}

void VRelController::OnFrame() {
  if (!Ready()) return;
  if (!PassStartGate() || isPaused) {
    ReleaseKeys();
    return UpdateState("idle");
  }
  // Keys are read even while a race holds its players; only the move and the clocks wait.
  KeyboardController();
  if (!CanUpdateMooving()) return UpdateState("idle");
  Moving();
  // A finish in this move has been scored; its time must stay the one on the screen.
  if (!Globals::Finish()) AdvanceClocks();
}

// The clocks count the time that the move covered: after a hitch the engine moves only part of the frame.
void VRelController::AdvanceClocks() {
  const float scale = app().time.scale;
  // Dividing by the scale turns game time back into real time: a delta of 0.01 at half speed
  // counts as 0.02 seconds. A scale of zero adds nothing instead of dividing by zero.
  const float seconds = scale > 0 ? DeltaTime() / scale : 0;
  GameManager::RecordTimer() += seconds;
  if (!CanTrackAlottedTime() || GameManager::AlottedTimer() < 0) return;
  // Published before the subtraction, so a negative time is never shown: with 0.01 left and a step
  // of 0.02 it publishes 0.01, falls to -0.01, and the next frame returns above.
  DataManager::UpdateData("AlottedTimer", GameManager::AlottedTimer());
  GameManager::AlottedTimer() -= seconds;
}

bool VRelController::CanTrackAlottedTime() {
  // Worked out on the first call and kept for this controller's life, so a later change of
  // challenge isn't noticed.
  if (!_canTrackAlottedTime) _canTrackAlottedTime = AChallengeTimesThisMap();
  return *_canTrackAlottedTime;
}

void VRelController::Moving() {
  // Ground contact and rotation are taken before a pending teleport, so the schemes below get the
  // values from the start of the frame, while the heading already follows the new rotation.
  const bool grounded = player->Grounded();
  const Quat rotation = object->Rotation();
  if (std::exchange(isTeleport, false)) {
    object->SetPosition(tpPos);
    object->SetRotation(tpRot);
  }
  const Vec3 heading = object->Forward() * speed;
  velocity = {heading.x, velocity.y, heading.z};

  const float gravityCoef = SlowMotionManager::TryGetParameter(kGravityCoef, 1);
  const float moveCoef = SlowMotionManager::TryGetParameter(kFrontMoveCoef, 1);
  // With gravity at 12, a frame of 0.02 seconds takes 0.24 off the vertical speed; a slow motion
  // coefficient of 0.5 makes that 0.12.
  if (!grounded && !GameManager::IsTestMode()) velocity.y -= gravity * DeltaTime() * gravityCoef;
  slowMotionCoef = {moveCoef, gravityCoef, moveCoef};

  RunSchemes(grounded, rotation);
  OnGroundLogic();
  player->Move(motionVector);
  VelocityDeltaCalculate(*this, object->Position().y);
  UpdateAnimationSpeed();

  // Asked after the move, which may itself have ended the run. Death outranks a finish or a pause,
  // and the ground is read afresh for the rest.
  if (Globals::Dead()) return UpdateState("death");
  if (Globals::Finish() || isPaused) return UpdateState("idle");
  UpdateState(MovementStateName(*this, player->Grounded(), object->Rotation()));
}

void VRelController::OnPhysicsStep() {
  if (!Ready()) return;
  ShowTimeAndSpeed();
  SyncWithSpectators();
  if (useSlide) SlideLook();
  GovernSpeed(*this, kPhysicsStep / app().time.scale);
}

void VRelController::ShowTimeAndSpeed() {
  if (!secondsText) return;
  const auto* race = RaceGameManager::Info();
  // In a race the match's clock is shown in place of the player's own timer.
  const float seconds = race ? static_cast<float>(race->RacingTime()) : GameManager::RecordTimer();
  secondsText->text = ToText(Round(seconds, 2)) + " s";
  if (speedText) speedText->text = "Speed: " + FormatNumber(speed, "F2");
}

void VRelController::SyncWithSpectators() {
  speedSyncDelta += kPhysicsStep / app().time.scale;
  // Sends about once a second of real time. Without a handler the count keeps growing, so the
  // first step that has one sends at once.
  if (speedSyncDelta <= 1 || !RPC_Handler) return;
  RPC_Handler->SyncSpeedAndTime(speed, GameManager::RecordTimer());
  speedSyncDelta = 0;
}

void VRelController::SettingChanged(const std::string& id, float value, bool /*force*/) {
  if (id == "Controls") SelectControls(static_cast<int>(value));
  if (id == "Sensitivity") sensitivity = value;
  if (id == "ShowFPS" && countFPS) countFPS->Activate(value > 0);
  // With no label to act on, the setting is dropped, not kept for later.
  if (id == "ShowSpeed" && speedText) speedText->object->SetActive(value > 0);
  if (id == "AutoRespawn") autoResp = value > 0;
}

CharacterCamera* VRelController::CharacterCam() {
  if (!camera_) camera_ = object->GetInChildren<CharacterCamera>(true);
  return camera_;
}

ViewChange* VRelController::ViewChange() {
  // Inside the class the method's name hides the type's, hence the qualified name. A failed search
  // is repeated on the next call.
  if (!viewChange_) viewChange_ = object->GetInChildren<zv::ViewChange>(true);
  return viewChange_;
}

Joystick* VRelController::OnScreenJoystick() {
  // The scheme limits the search, not the result: a stick once found is still returned after a
  // switch to another scheme.
  if (!joystick_ && useJoystickB) joystick_ = Scenes::FindFirst<Joystick>();
  return joystick_;
}

CameraSwipeController* VRelController::CameraSwipeController() {
  if (!swipeZone_ && useJoystickB) swipeZone_ = Scenes::FindFirst<zv::CameraSwipeController>();
  return swipeZone_;
}

}  // namespace zv
