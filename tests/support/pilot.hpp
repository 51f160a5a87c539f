#pragma once

#include "support/test_game.hpp"

// The test pilot plays a course with the local player, through keys and touches, in the current scheme:
//
//   const FlightReport report = Fly(game, RouteThrough(Scenes::Find("Course")));
//   EXPECT_TRUE(report.finished) << report;
namespace zv {

/// A place to set foot on. One that is an object is followed as it moves.
struct Waypoint {
  Waypoint(float x, float y, float z) : place(x, y, z) {}
  Waypoint(Object* marker);
  Waypoint(const char* path);  ///< Of an active object.

  /// Where it will be some seconds from now.
  Vec3 Position(float inSeconds = 0) const;
  bool Moves() const;
  std::string Name() const;

  Vec3 place{0};
  Ref<Object> object;
  float radius = 1;  ///< How near counts as there; a smaller one cuts corners less.
};

using Route = std::vector<Waypoint>;

/// The children of `course` in order, but for deadly ones. One with descendants tagged "Waypoint" gives
/// those.
Route RouteThrough(const Object* course);

/// How the pilot flies.
struct PilotOptions {
  /// Joystick B is throttled with a finger on the stick, which costs no speed. With keys alone, braking does.
  bool keysOnly = false;
  double patience = 20;  ///< Seconds without reaching a waypoint, after which it gives up.
};

/// How a flight went. Stream it for a table of the waypoints and the reason it ended.
struct FlightReport {
  struct Passage {
    std::string waypoint;
    double seconds = 0;
    float speed = 0;
  };

  bool finished = false;  ///< It touched the finish.
  bool arrived = false;   ///< That, or it reached the last waypoint.
  double seconds = 0;
  std::vector<Passage> passages;
  std::string ending;
};

std::ostream& operator<<(std::ostream& out, const FlightReport& report);

/// Flies until the finish, the last waypoint, a death, a fall or a standstill; then lets go of everything.
/// `everyFrame` can step other games, or take screenshots.
FlightReport Fly(TestGame& game, const Route& route, const PilotOptions& options = {},
                 const std::function<void()>& everyFrame = {});

}  // namespace zv
