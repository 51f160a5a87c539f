#pragma once

#include "gameplay/player/movement/vrel_controller.hpp"
#include "support/pilot.hpp"

// What the test pilot can tell of the course ahead.
namespace zv {

inline Vec3 Flat(Vec3 vector) {
  return {vector.x, 0, vector.z};
}

inline float FlatDistance(Vec3 a, Vec3 b) {
  return glm::length(Flat(a - b));
}

/// The yaw that faces from one point to another.
float Bearing(Vec3 from, Vec3 to);
/// Seconds until a flight comes down at `rise` above its start; to its peak when it never gets there.
float FlightTime(float upwards, float rise, float gravity);
/// Whether there is harmless ground about level with a point.
bool SafeGroundAt(Vec3 point);
bool IsSurfRamp(const Object& object);
/// Whether touching it carries the player on: a finish, a teleport or a lift.
bool CarriesOn(const Object& touched);

/// The waypoint to make for once the feet are on the ground there. Hops are allowed to be less exact.
std::size_t NextAfterLanding(const Route& route, std::size_t next, Vec3 feet, bool hopping);

/// One hop of the buttons scheme, which can't stop or hold back, and so shortens a hop by weaving.
struct HopPlan {
  float firstOffset = 0;   ///< Degrees off the bearing to the waypoint, while rising
  float secondOffset = 0;  ///< and while falling.
  std::size_t target = 0;

  float Heading(const Route& route, Vec3 feet, float upwards);
};

/// Searches a few hops ahead for the one that gets furthest along the route and lands most safely.
HopPlan PlanHop(const VRelController& player, const Route& route, std::size_t next);

}  // namespace zv
