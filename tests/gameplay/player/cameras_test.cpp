/*
 * Drives the player's, outside, touch and spectator cameras with queued input or direct changes,
 * steps the game, and compares the resulting angles and positions with values worked out by hand.
 * Input is only queued by the InputQueue calls, so a step has to follow before its effect can be
 * read. The tests share no state, as each game is created anew.
 */
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "gameplay/player/cameras/character_camera.hpp"
#include "gameplay/player/cameras/swipe_controller.hpp"
#include "gameplay/player/cameras/third_person_camera.hpp"
#include "gameplay/player/cameras/view_change.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/spectator/spectator.hpp"
#include "platform/realtime/realtime.hpp"
#include "support/playground.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

TEST(CamerasTest, ThePitchIsStoredInWholeDegreesWithinItsLimits) {
  TestGame game;
  CharacterCamera* camera = SpawnPlayer(game)->CharacterCam();
  // Each step starts from the rounded pitch of the one before. From 15, 2.5 up gives 12.5, rounded
  // to the even 12; 12 - 101.6 = -89.6 rounds to -90; and -90 + 500 is cut to 90. Had 12.5 been
  // kept, the second would have ended at -89.
  for (const auto& [up, pitch] : {std::pair(2.5f, 12.0f), {101.6f, -90.0f}, {-500.0f, 90.0f}}) {
    camera->UpdateAngle(up);
    game.Step();
    EXPECT_EQ(Settings::GetValue("CameraTilt"), pitch);
    // A positive pitch looks down, hence the minus sign.
    EXPECT_NEAR(camera->cam->object->Forward().y, -std::sin(glm::radians(pitch)), 1e-4f);
  }
  // A reset brings the angle in use back to 15 but leaves the stored setting as it was.
  camera->Reset();
  EXPECT_EQ(camera->baseAngle, 15);
  EXPECT_EQ(Settings::GetValue("CameraTilt"), 90);
}

TEST(CamerasTest, TheOutsideViewFollowsThePlayerAndBillboardsFaceIt) {
  TestGame game;
  Object* outside = Spawn(
      "{tag: MainCamera, Camera: {enabled: false}, "
      "ThirdPersonCamera: {distance: 4, DefaultTilt: 30, positionDamping: 0.5}}");
  const Object* sign = Spawn("LookAt: {}");
  VRelController* player = SpawnPlayer(game);
  EXPECT_EQ(Camera::Main(), player->CharacterCam()->cam.Get());

  outside->Get<ThirdPersonCamera>()->Activate();
  player->ViewChange()->SelectView(ViewChange::ViewType::ThirdPersonStatic);
  player->object->SetPosition({20, 0, 0});
  player->object->SetEuler({0, 90, 0});
  const Vec3 before = outside->Position();
  game.Step();
  // The camera glides to its new place and does not leap: the first frame covers just 0.5.
  EXPECT_NEAR(glm::distance(before, outside->Position()), 0.5f, 1e-4f);
  game.Run(2);
  EXPECT_EQ(Camera::Main()->object, outside);
  // The player now faces along x. The expected view drops 0.5, the sine of 30 degrees, for each 1
  // forward, and 4 units back along it is about (16.42, 1.79, 0).
  EXPECT_LT(glm::distance(outside->Position(), Vec3(20, 0, 0) - 4.0f * Normalized(Vec3(1, -0.5f, 0))), 1e-2f);
  // The sign takes on the camera's own direction instead of pointing at the camera's position.
  EXPECT_LT(AngleBetween(sign->Forward(), outside->Forward()), 0.1f);
}

TEST(CamerasTest, WhatIsUnderTheFingersStaysUnderThemOnATouchCamera) {
  TestGame game;
  const auto* camera = Spawn("{Camera: {orthographic: true}, TouchCamera: {}}")->Get<Camera>();
  InputQueue::FingerDown(1, {300, 300});
  InputQueue::FingerDown(2, {500, 300});
  game.Step();
  // The point is fixed in the world before the fingers move. Seen from finger 1, finger 2 goes
  // from (200, 0) to (450, 200), 2.46 times as far and turned by 24 degrees, so sliding the camera
  // alone could not keep both points in place.
  const Vec3 held = camera->ScreenToWorld({500, 300, 5});
  InputQueue::FingerMove(1, {250, 200});
  InputQueue::FingerMove(2, {700, 400});
  game.Step();
  EXPECT_LT(glm::distance(Vec2(camera->WorldToScreen(held)), Vec2(700, 400)), 0.5f);
}

TEST(CamerasTest, AZoneFollowsItsOwnFingerAndBlocksOthersOnlyWhilePressed) {
  TestGame game;
  auto* swipes = Spawn(R"(
template: Widgets/Canvas
CameraSwipeController:
  inputZones:
    - {id: look, zone: All, onDrag: [self.SetTemp], dragFilter: {y: {active: true, filterInfo: less, value: 5}}}
    - {id: button, zone: Round, GraphicType: Circle, blockingZones: [All]}
children:
  - {name: All, Rect: {}}
  - {name: Round, Rect: {size: 150}})")
                     ->Get<CameraSwipeController>();
  const auto& look = swipes->inputZones[0];
  const auto touch = [&](int finger, Vec2 from, Vec2 by) {
    InputQueue::FingerDown(finger, from);
    InputQueue::FingerMove(finger, from + by);
    game.Step(2);
  };
  // The circle reaches 100 pixels from the middle of the screen at (640, 360), so 99 presses the
  // button and 101 misses it. While the button is held, the second finger cannot start a look,
  // though it lies well outside the circle.
  touch(1, {640 + 99, 360}, {1, 1});
  touch(2, {100, 100}, {9, 9});
  EXPECT_FALSE(look.pressedDown);

  // Finger 1 is never lifted, yet after the change of focus its press no longer blocks the look
  // zone.
  Scenes::NotifyFocus(true);
  touch(3, {640 + 101, 360}, {20, 20});
  // The drag was 20 both ways, and the filter holds y to 5.
  EXPECT_EQ(swipes->GetInputData(), Vec2(20, 5));
  // Lifting a finger that the zone does not follow leaves it pressed.
  InputQueue::FingerUp(2, {100, 100});
  game.Step();
  EXPECT_TRUE(look.pressedDown);

  swipes->SetZoneEnabled("look/False");
  EXPECT_FALSE(look.Contains({100, 100}));
}

TEST(CamerasTest, ASpectatorsCameraTakesItsAnglesASecondInAndEveryCopyEndsTheLoadingView) {
  for (const bool mine : {false, true}) {
    SCOPED_TRACE(mine ? "own" : "another's");
    TestGame game;
    Realtime::SetOfflineMode(mine);
    Object* preload = Spawn("{}");
    Spawn("GameManager: {enabled: false}")->Get<GameManager>()->PreloadCamera = preload;
    auto* camera = Spawn("{NetworkView: {}, SpectatorCamera: {}}")->Get<SpectatorCamera>();
    camera->object->SetEuler({30, 45, 0});
    game.Step();
    EXPECT_FALSE(preload->ActiveSelf());

    // The angles differ from those at the start, so the check can tell a reading taken a second in
    // from one taken at once. A copy that belongs to another player keeps 0.
    camera->object->SetEuler({20, 60, 0});
    game.Run(1.1);
    // x holds the turn and y the pitch, the reverse of their order in the Euler angles.
    EXPECT_NEAR(camera->x, mine ? 60 : 0, 1e-3f);
    EXPECT_NEAR(camera->y, mine ? 20 : 0, 1e-3f);
  }
}

TEST(CamerasTest, ASpectatorsCameraTakesItsPitchBackByATurnBeforeItKeepsItWithinItsLimits) {
  TestGame game;
  Realtime::SetOfflineMode(true);
  Spawn("GameManager: {enabled: false}")->Get<GameManager>()->PreloadCamera = Spawn("{}");
  auto* camera = Spawn("{NetworkView: {}, SpectatorCamera: {yMinLimit: -80}}")->Get<SpectatorCamera>();
  camera->target = Spawn("{}");
  game.Step();
  // 420 - 360 = 60 lies within the limits and is kept, where limiting first would have given 80. A
  // pitch of 200 is less than a full turn, so it is simply cut to 80.
  const std::pair<float, float> pitches[] = {{420, 60}, {-420, -60}, {200, 80}, {-200, -80}, {45, 45}};
  for (const auto& [pitch, kept] : pitches) {
    camera->y = pitch;
    game.Step();
    EXPECT_EQ(camera->y, kept) << pitch;
  }
}

}  // namespace
}  // namespace zv
