/*
 * Checks how the player runs, jumps, turns and looks under the four control schemes, from single
 * calls of the step functions up to whole games driven by keys, fingers and mouse. Most tests
 * spawn a floor, bring the player to a standing start with Standing, queue input and step a known
 * number of frames. The expected numbers come from arithmetic on those frames, so a change to
 * gravity, gain or sensitivity shows up here. Input stays down until it is released, which is why
 * a key pressed once acts through a whole run.
 */
#include "engine/ui/joystick.hpp"
#include "foundation/threads/worker_pool.hpp"
#include "gameplay/player/cameras/character_camera.hpp"
#include "gameplay/player/movement/slow_motion.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/run/globals.hpp"
#include "support/keys.hpp"
#include "support/playground.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

using enum ControlScheme;

// The floor is wide enough that no test here runs off its edge.
void SpawnFloor() {
  Spawn("{template: Kit/Block, scale: [400, 1, 400]}");
}

/// Starts the run, and lets the opening hop pass.
VRelController* Standing(TestGame& game, ControlScheme scheme = joystickB) {
  VRelController* player = SpawnPlayer(game, scheme);
  // Launching stands in for the first touch, without which the player would stay where it is.
  player->LaunchController();
  EXPECT_TRUE(game.RunUntil([&] { return player->player->Grounded(); }));
  return player;
}

// Measured from 0 with a sign, so a left turn reads as -150 and not as 210.
float Yaw(const VRelController* player) {
  return AngleDelta(0, player->object->Euler().y);
}

TEST(MovementTest, EachSchemeTurnsGainsAndJumpsAsWorkedOutByHandWithOrWithoutWorkers) {
  struct Case {
    ControlScheme scheme;
    std::vector<Key> keys;
    float speed, yaw;
    bool jumps;
  };
  // After one second at sensitivity 2.5: 60 frames of 2.5 degrees, and the scheme's share of a gain of 1.
  const Case cases[] = {
      {buttons, {}, 4, 0, true},
      {buttons, {Key::a, Key::d}, 5, -150, true},
      {joystickA, {Key::space}, 4, 0, true},
      {joystickA, {Key::d}, 4.65f, 150, false},
      {joystickB, {Key::w, Key::a, Key::space}, 4.4f, -150, true},
      {joystickB, {Key::s}, 4, 0, false},
      {joystickBCasual, {Key::w, Key::d}, 4, 150, false},
      {joystickBCasual, {Key::w, Key::space}, 4.4f, 0, true},
  };
  // The cases also show what differs between the schemes: buttons jumps with no key held, while
  // joystickB needs space. With a and d held together, buttons turns left and gets the whole gain,
  // where joystickA gets 0.65 of it and joystickB 0.4.
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    std::vector<Vec3> ends;
    // Half the processors become workers, so 1 runs without any and 4 runs with two.
    for (const int processors : {1, 4}) {
      TestGame game({.processorCount = processors});
      SpawnFloor();
      VRelController* player = Standing(game, c.scheme);
      for (const Key key : c.keys) InputQueue::KeyDown(key);
      float peak = 0;
      int firstLanding = 0;
      for (int frame = 1; frame <= 60; ++frame) {
        game.Step();
        // The player rests a thin skin above the ground, which is not part of the jump.
        peak = std::max(peak, player->object->Position().y - kSkin);
        // Only the first landing counts, as a held jump key takes off again. A player who never
        // jumps is grounded in frame 1.
        if (firstLanding == 0 && player->player->Grounded()) firstLanding = frame;
      }
      EXPECT_EQ(ThreadsBehavior::threadsCount(), processors / 2);
      EXPECT_NEAR(player->speed, c.speed, 1e-3f);
      EXPECT_NEAR(Yaw(player), c.yaw, 1e-2f);
      // (5.2 + 5.0 + ... + 0.2) / 60 up, and as far down again by the 53rd frame.
      EXPECT_NEAR(peak, c.jumps ? 1.17f : 0, 2e-3f);
      EXPECT_NEAR(firstLanding, c.jumps ? 53 : 1, 1);
      ends.push_back(player->object->Position());
    }
    // The ends are compared exactly: sharing the work out must not change even the rounding.
    EXPECT_EQ(ends[0], ends[1]);
  }
}

TEST(MovementTest, TheStickWalksAlongThePlayersOwnAxes) {
  for (const float yaw : {0.0f, 90.0f, 215.0f}) {
    // Without a bonus the speed stays at 10, so the whole result comes from the stick.
    MotionState state{.bonusSpeed = 0, .speed = 10};
    const Quat facing = FromEuler(kUp * yaw);
    StepJoystickB(state, {.dt = 1, .grounded = true, .rotation = facing, .stick = {0.5f, 0.5f}});
    // Half a push forward gives 10 * 0.5 = 5, while sideways counts for 0.4 of that, 2. The facing
    // turns both into world directions.
    EXPECT_LT(glm::distance(state.motionVector, facing * Vec3(2, 0, 5)), 1e-4f) << yaw;
  }
}

TEST(MovementTest, InTheAirAForwardJumpCanBeStoppedButNotReversed) {
  // One state runs through all the pushes, so their order matters. Letting go keeps the speed, and
  // a backward jump can be turned forward, from -2 to 2. From 2, a full push back gives 0 instead
  // of -4, and after that the player stays stopped.
  MotionState state{.bonusSpeed = 0, .speed = 4};
  const std::pair<float, float> pushesAndSpeeds[] = {{-0.5f, -2}, {0, -2}, {0.5f, 2},
                                                     {0, 2},      {-1, 0}, {0, 0}};
  for (const auto& [push, speed] : pushesAndSpeeds) {
    StepJoystickB(state, {.dt = 1, .stick = {0, push}});
    EXPECT_FLOAT_EQ(state.velocity.z, speed) << push;
  }
}

TEST(MovementTest, SpeedIsGoverned) {
  // The columns are the last speed, the new one, the one kept and the gain that follows. A rise of
  // exactly 10 in one go is allowed, and 14.01 is thrown back to 4. Its gain is still 0.3, so that
  // goes by the speed as it came in.
  const std::array<float, 4> cases[] = {{4, 10, 10, 1}, {4, 14, 14, 0.3f}, {4, 14.01f, 4, 0.3f}};
  for (const auto& [before, now, kept, gain] : cases) {
    MotionState state{.speed = now, .lastChSpeed = before};
    GovernSpeed(state, 0.11f);
    EXPECT_EQ(state.speed, kept);
    EXPECT_EQ(state.bonusSpeed, gain);
  }
}

TEST(MovementTest, AWallCostsAFifthOnceAndOnlyHeadOn) {
  // 12 loses a fifth and becomes 9.6. 4.5 would become 3.6 but is held at 4, the starting speed.
  // At 40 degrees the hit is a glancing one and costs nothing.
  const std::array<float, 3> cases[] = {{12, 0, 9.6f}, {4.5f, 30, 4}, {12, 40, 12}};
  for (const auto& [speed, angle, kept] : cases) {
    TestGame game;
    SpawnFloor();
    VRelController* player = Standing(game, buttons);
    Object* wall = Spawn("{template: Kit/Block, scale: [40, 9, 1]}");
    // A block's position is that of its top, as the floor shows, so a wall 9 high placed at 8
    // reaches below the floor and cannot be run under.
    wall->SetPosition(player->object->Position() + Vec3(0, 8, 2));
    wall->SetEuler(kUp * angle);
    player->speed = speed;
    // In 40 frames the player touches the wall for many frames at the higher speed, which would
    // show a loss taken more than once.
    game.Step(40);
    EXPECT_FLOAT_EQ(player->speed, kept) << angle;
  }
}

TEST(MovementTest, NothingMovesUntilTheFirstTouchAndTheClockStopsInAPause) {
  TestGame game;
  SpawnFloor();
  VRelController* player = SpawnPlayer(game, buttons);
  game.Run(1);
  EXPECT_EQ(player->object->Position(), Vec3(0));
  EXPECT_EQ(player->MovementState(), "idle");

  // The touch starts the run, and the a key is there to be let go during the pause.
  InputQueue::FingerDown(1, {640, 400});
  InputQueue::KeyDown(Key::a);
  // The two readings lie on either side of the top of the hop, first rising and then falling.
  game.Step(15);
  EXPECT_EQ(player->MovementState(), "jump");
  game.Step(15);
  EXPECT_EQ(player->MovementState(), "landing");
  player->IsPaused(true);
  InputQueue::KeyUp(Key::a);
  game.Run(1);
  // Only the 30 frames between the touch and the pause count. The second of waiting before and the
  // second of pause after add nothing.
  EXPECT_NEAR(GameManager::RecordTimer(), 0.5f, 1e-4f);
  EXPECT_TRUE(player->touches.empty()) << "a key let go in a pause must not stick";
}

TEST(MovementTest, TheClockCountsTheTimeThatTheMoveCoversEvenAfterAHitch) {
  // The engine moves a longer frame by a third of a second at most.
  const std::pair<float, float> framesAndCounted[] = {{1.0f / 60, 1.0f / 60}, {0.25f, 0.25f}, {2, 1.0f / 3}};
  for (const auto& [frame, counted] : framesAndCounted) {
    TestGame game;
    SpawnFloor();
    VRelController* player = Standing(game, buttons);
    const float clock = GameManager::RecordTimer();
    const Vec3 from = player->object->Position();
    game.Step(1, frame);
    const Vec3 run = player->object->Position() - from;
    // Clock and movement must cut a long frame alike, or a hitch would win or lose time. At speed
    // 4 a frame of 2 seconds counts as a third, in which the player covers 1.33 units.
    EXPECT_NEAR(GameManager::RecordTimer() - clock, counted, 1e-5f) << frame;
    EXPECT_NEAR(glm::length(Vec2(run.x, run.z)), player->speed * counted, 1e-4f) << frame;
  }
}

TEST(MovementTest, PlatformsCarryAndTurnThePlayerAndDoNotFlingOnLanding) {
  TestGame game;
  Object* platform = Spawn(
      "{template: Kit/RotatingPlatform, position: [100, 0, 50], scale: [8, 1, 8], "
      "MovingPlatform: {travel: [3, 1, 0], period: 8}}");
  // The starting point lies 2 units from the platform's axis, so the turning moves the player as
  // well as turning it.
  Spawn("{tag: PlayerSpPoint, position: [102, 0.02, 50]}");
  VRelController* player = Standing(game);
  game.Step(5);
  const Vec3 spot = platform->PointToLocal(player->object->Position());
  const float yaw = Yaw(player);
  game.Step(120);
  // Local coordinates are in shares of the platform's size, and the factor 8 brings the distance
  // back to world units.
  EXPECT_LT(glm::distance(platform->PointToLocal(player->object->Position()), spot) * 8, 0.1f);
  // 60 degrees in 120 frames is half a degree a frame.
  EXPECT_NEAR(AngleDelta(yaw, Yaw(player)), 60, 0.1f);

  Press(game, Key::space);
  // 90 frames cover the jump and the landing. The limits per frame sit just above normal motion,
  // 0.6 against a turn of 0.5 degrees, so one sudden throw fails the test at once.
  for (int i = 0; i < 90; ++i) {
    const Vec3 before = player->object->Position();
    const float facing = Yaw(player);
    game.Step();
    ASSERT_LT(glm::distance(before, player->object->Position()), 0.15f);
    ASSERT_LT(std::abs(AngleDelta(facing, Yaw(player))), 0.6f);
  }
}

TEST(MovementTest, ALiftSetsTheRiseWhateverTheFall) {
  TestGame game;
  Spawn("{template: Kit/Lift, position: [0, -17, 0], scale: [40, 1, 40], with: {boost: [0, 9, 0]}}");
  VRelController* player = SpawnPlayer(game);
  InputQueue::KeyDown(Key::space);
  // The fall has to be fast first, to show that none of it is taken off the boost.
  ASSERT_TRUE(game.RunUntil([&] { return player->velocity.y < -15; }));
  ASSERT_TRUE(game.RunUntil([&] { return player->velocity.y > 0; }));
  game.Step(3);
  // Gravity takes 0.2 a frame, so three or four frames after the boost of 9 the rise is 8.4 or
  // 8.2.
  EXPECT_NEAR(player->velocity.y, 8.3f, 0.31f);
}

TEST(MovementTest, DeadlyGroundKillsOnceAndOnlyLaterCheckpointsCount) {
  TestGame game;
  // The checkpoint with id 1 comes first and gives respawn point 2, which the one with id 0 behind
  // it must not lower. The two deadly slabs meet at x = 0, right in the player's path, so touching
  // both must still count as one death.
  Spawn(R"(children:
    - {template: Kit/Checkpoint, with: {id: 1}, scale: [4, 1, 4]}
    - {template: Kit/Checkpoint, with: {id: 0}, position: [0, 0, 4], scale: [4, 1, 4]}
    - {template: Kit/Deadly, position: [-2, -1, 9], scale: [4, 1, 6]}
    - {template: Kit/Deadly, position: [2, -1, 9], scale: [4, 1, 6]})");
  VRelController* player = SpawnPlayer(game);
  Hold(game, {Key::w}, 3);
  EXPECT_TRUE(Globals::Dead() && player->IsPaused());
  EXPECT_EQ(player->curdies, 1);
  EXPECT_EQ(player->speed, 4);
  EXPECT_EQ(GameManager::LastRespawnPoint(), 2);
}

TEST(MovementTest, FingersWalkJumpAndLookAtOnce) {
  TestGame game;
  SpawnFloor();
  VRelController* player = Standing(game);
  // The places are read from the laid-out widgets, so the test holds if the stick or the button
  // moves.
  const Vec2 stick = player->OnScreenJoystick()->GetRect().ScreenArea().Center();
  InputQueue::FingerDown(1, stick);
  InputQueue::FingerMove(1, stick + Vec2(0, 200));
  InputQueue::FingerDown(2, Scenes::Find("Jump")->Get<Rect>()->ScreenArea().Center());
  InputQueue::FingerDown(3, {700, 400});
  InputQueue::FingerMove(3, {780, 450});
  game.Step(20);
  // The look finger moves 80 across and 50 up at 0.25 degrees a pixel, which makes 20 degrees of
  // turn and 12.5 of pitch.
  EXPECT_NEAR(Yaw(player), 20, 1e-2f);
  EXPECT_EQ(Settings::GetValue("CameraTilt"), 2) << "15 - 12.5, rounded to even";
  EXPECT_GT(player->object->Position().y, 0.8f);
  EXPECT_GT(player->object->Position().z, 1);
}

TEST(MovementTest, TheMiddleStripSlidesThePitchAndDraggingAButtonOutwardsTurnsFaster) {
  TestGame game;
  SpawnFloor();
  VRelController* player = Standing(game, buttons);
  const auto drag = [&](Vec2 from, Vec2 by) {
    InputQueue::FingerDown(1, from);
    InputQueue::FingerMove(1, from + by);
    game.Step(2, kPhysicsStep);
    // The factor is read while the finger is still down, since it belongs to the drag.
    const float factor = player->rotQ;
    InputQueue::FingerUp(1, from + by);
    game.Step(2, kPhysicsStep);
    return factor;
  };
  // A slide of 15 pixels is too short to change the pitch, and 16 takes off one degree.
  drag({640, 300}, {0, 15});
  EXPECT_EQ(player->CharacterCam()->baseAngle, 15);
  drag({640, 300}, {0, 16});
  EXPECT_EQ(player->CharacterCam()->baseAngle, 14);
  // The button at the left turns faster when the finger goes further left. Dragged inwards, the
  // factor stays at 1.
  EXPECT_FLOAT_EQ(drag({200, 160}, {-50, 0}), 1.1f);
  EXPECT_FLOAT_EQ(drag({200, 160}, {50, 0}), 1);
  EXPECT_LT(Yaw(player), 0);
}

TEST(MovementTest, TheMouseIsCapturedForTheRunAndTurnsAlikeAtAnyFrameRate) {
  TestGame game;
  SpawnFloor();
  VRelController* player = SpawnPlayer(game);
  InputQueue::MouseButton(true, {640, 360});
  InputQueue::MouseButton(false, {640, 360});
  game.Step(4);
  // The moves below turn the view only when the mouse is captured, so there is no point in going
  // on without it.
  ASSERT_TRUE(Input::MouseCaptured());
  // Both rates get the same 160 pixels. At 0.125 degrees a pixel that is 20 degrees each and 40 in
  // all; turning scaled by frame time would fall short at the higher rate.
  for (const float frame : {1.0f / 30, 1.0f / 144}) {
    for (int i = 0; i < 40; ++i) {
      InputQueue::MouseMove({}, {4, 1});
      game.Step(1, frame);
    }
  }
  EXPECT_NEAR(Yaw(player), 40, 1e-2f);
  // Each move tilts by just 0.125 degrees, and 80 of them take 10 from 15. Rounding every move to
  // whole degrees would lose them all.
  EXPECT_EQ(player->CharacterCam()->baseAngle, 5) << "slow moves add up";
  player->IsPaused(true);
  game.Step();
  EXPECT_FALSE(Input::MouseCaptured());
}

TEST(MovementTest, SlowMotionBlendsInKeepsTheJumpAndEndsByItself) {
  TestGame game;
  // With no manager in the scene the caller's own value comes back.
  EXPECT_EQ(SlowMotionManager::TryGetParameter(kGravityCoef, 7), 7);
  SpawnFloor();
  auto* manager = Spawn("SlowMotionManager: {}")->Get<SlowMotionManager>();
  VRelController* player = Standing(game);
  Press(game, Key::r);
  // The effect blends in, so the full factor of 0.45 is reached only after some time.
  game.Run(1);
  EXPECT_EQ(SlowMotionManager::TryGetParameter(kFrontMoveCoef, 1), 0.45f);
  // The top of a jump comes after 26 frames, 0.433 seconds, which slow motion stretches to about
  // 0.96. The height has to stay nearly the same as at full speed.
  Hold(game, {Key::space}, 0.433 / 0.45);
  EXPECT_NEAR(player->object->Position().y, 1.15f, 0.03f);
  game.Run(3);
  EXPECT_FALSE(manager->Activated());
  EXPECT_EQ(SlowMotionManager::TryGetParameter(kFrontMoveCoef, 1), 1);
}

}  // namespace
}  // namespace zv
