/*
 * Gives the pilot its judgement: reckoning of bearings, flight times and footing, and a search for
 * the best next hop. `PlanHop` grows branches from the player's present state: `Plans` proposes
 * hops, `Imagine` plays each through, and `Land` judges where it comes down. `Score` ranks the
 * survivors, and the first hop of the best one is returned. `NextAfterLanding` serves both the
 * search and the real flight, so that they agree on which waypoints are done.
 */
#include "support/pilot_senses.hpp"

#include "gameplay/player/course/course_parts.hpp"
#include "gameplay/player/movement/surf_controller.hpp"

namespace zv {
namespace {

constexpr int kHopsAhead = 4;
constexpr std::size_t kBranchesKept = 10;
constexpr int kFramesPerCast = 9;
constexpr int kLongestHop = 240;
// Widens a waypoint's radius for hops: with a radius of 1, a landing within 2 has reached it.
constexpr float kHopSlack = 2;
/// Speed only grows, and a fast hop overshoots; this is its price in units of way.
constexpr float kSpeedPenalty = 10;
constexpr std::size_t kWaypointsAhead = 3;

/// Where a chain of imagined hops has led.
struct Branch {
  Vec3 feet{0};
  float yaw = 0;
  float speed = 0;
  float upwards = 0;
  std::size_t next = 0;
  float risk = 0;
  bool done = false;
  std::optional<HopPlan> firstHop;
};

/// Higher is better: the way left to go, and the risks taken, count against it.
float Score(const Branch& branch, const Route& route) {
  float left = 0;
  Vec3 from = branch.feet;
  for (std::size_t i = branch.next; i < route.size(); ++i) {
    left += FlatDistance(from, route[i].Position());
    from = route[i].Position();
  }
  // With 20 to go, a risk of 5 and a speed of 6, the score is -85; with 25 to go at a speed of 5
  // it is -80, so the slower branch wins.
  return (branch.done ? 100 : 0) - left - branch.risk - kSpeedPenalty * branch.speed;
}

/// Whether feet on the ground are done with a waypoint: near it, or just past it.
bool HasReached(const Route& route, std::size_t index, Vec3 feet, float slack) {
  const Waypoint& waypoint = route[index];
  // Landing nearby isn't enough for a pad: it has to be touched, and `Pilot` learns of that by the
  // leap or the finish.
  if (waypoint.object && CarriesOn(*waypoint.object)) return false;
  const Vec3 place = waypoint.Position();
  const float distance = FlatDistance(feet, place);
  if (std::abs(feet.y - place.y) > 0.6f + distance * 0.5f) return false;
  if (distance < waypoint.radius * slack) return true;
  if (index + 1 == route.size() || distance > 2.5f * waypoint.radius * slack) return false;
  const Vec3 following = route[index + 1].Position();
  // Past it means nearer to the following waypoint than this one is: with that one 10 further on,
  // feet 3 beyond have 7 left and are done, while feet 3 short have 13.
  return FlatDistance(feet, following) < FlatDistance(place, following);
}

// Each side without ground costs 4, so a landing on a corner, with two sides bare, weighs as much
// as 8 units of way.
float RiskOfLanding(Vec3 feet) {
  float risk = 0;
  for (const Vec3 side : {kForward, -kForward, kRight, -kRight})
    risk += SafeGroundAt(feet + side * 0.35f) ? 0 : 4;
  return risk;
}

bool Land(Branch& branch, const Contact& contact, const Route& route) {
  const Object& touched = *contact.collider->object;
  if (IsSurfRamp(touched)) {
    const Vec3 offLine = branch.feet - route[branch.next].Position();
    branch.risk += 4 * std::abs(glm::dot(offLine, touched.Right()));
    branch.risk += AngleBetween(FromEuler(kUp * branch.yaw) * kForward, Flat(touched.Forward())) / 10;
    // The chain ends here, since `Pilot::Surf` takes over on a ramp.
    branch.done = true;
    return contact.normal.y > 0.4f && contact.normal.y < 0.8f;
  }
  branch.done = CarriesOn(touched) && contact.normal.y > 0.7f &&
                FlatDistance(touched.Position(), route[branch.next].Position()) < 8;
  if (touched.tag == VRelController::kDeadlyTag || contact.normal.y < 0.7f) return false;
  branch.risk += RiskOfLanding(branch.feet);
  branch.upwards = kJumpSpeed;
  branch.next = NextAfterLanding(route, branch.next, branch.feet, true);
  branch.done |= branch.next == route.size();
  return true;
}

/// Plays a hop through in the mind; false when it ends badly.
bool Imagine(Branch& branch, HopPlan plan, const VRelController& player, const Route& route) {
  // Taken relative to the player's position, so that it can be set down at any imagined one.
  const Capsule body = player.player->Shape() + -player.object->Position();
  const float lowest = std::min(branch.feet.y, route[plan.target].Position().y) - 2;
  Vec3 checked = branch.feet;
  for (int frame = 1; frame < kLongestHop && checked.y > lowest; ++frame) {
    const float error = AngleDelta(branch.yaw, plan.Heading(route, branch.feet, branch.upwards));
    branch.feet +=
        (FromEuler(kUp * branch.yaw) * kForward * branch.speed + kUp * branch.upwards) * kTestFrame;
    branch.upwards -= player.gravity * kTestFrame;
    // Turns by the same rule as `Hands::Do`, so the real flight can follow the plan. Each frame of
    // turning also adds speed.
    if (std::abs(error) > player.sensitivity * 0.6f) {
      branch.yaw += std::copysign(player.sensitivity, error);
      branch.speed += player.bonusSpeed * kTestFrame;
    }
    if (frame % kFramesPerCast != 0) continue;
    // One cast sweeps the body over nine frames at once, to save casts; a hit then puts the feet
    // back to the point of contact.
    if (const auto contact = Physics::Cast(body + checked, branch.feet - checked)) {
      branch.feet = glm::mix(checked, branch.feet, contact->fraction);
      return Land(branch, *contact, route);
    }
    checked = branch.feet;
  }
  return false;
}

// At most 27 plans: three offsets for each of up to three targets, then 18 wider swings towards
// the next. Straight ones come first, and the stable sort lets them win a tie.
std::vector<HopPlan> Plans(std::size_t next, std::size_t count) {
  std::vector<HopPlan> plans;
  for (std::size_t target = next; target < std::min(next + kWaypointsAhead, count); ++target) {
    for (const float offset : {0.0f, 12.0f, -12.0f}) plans.push_back({offset, offset, target});
  }
  for (const float offset : {25.0f, -25.0f, 50.0f, -50.0f, 90.0f, -90.0f}) {
    for (const float second : {0.0f, offset, -offset}) plans.push_back({offset, second, next});
  }
  return plans;
}

}  // namespace

float Bearing(Vec3 from, Vec3 to) {
  // 0 looks along +z and 90 along +x, hence x before z. Height plays no part.
  return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

float FlightTime(float upwards, float rise, float gravity) {
  // Takes the later crossing, on the way down. Out of reach, the root becomes 0 and the time to
  // the top is left: rising at 5 under a gravity of 10, a target 2 up gives 0.5 s.
  return std::max(0.0f, upwards + std::sqrt(std::max(0.0f, upwards * upwards - 2 * gravity * rise))) /
         gravity;
}

bool SafeGroundAt(Vec3 point) {
  const Vec3 above = point + kUp * 0.6f;
  // With no radius the capsule is a ray, from 0.6 above the point to 0.6 below.
  const auto ground = Physics::Cast({above, above, 0}, -kUp * 1.2f);
  return ground && ground->collider->object->tag != VRelController::kDeadlyTag;
}

bool IsSurfRamp(const Object& object) {
  // Needs a local player, whose surf layers decide.
  return std::ranges::count(VRelController::LocalController()->object->Get<sc_Controller>()->SurfLayers,
                            object.layer) > 0;
}

bool CarriesOn(const Object& touched) {
  return touched.tag == VRelController::kFinishTag || touched.tag == VRelController::kTeleportTag ||
         touched.GetInChildren<liftTrigger>();
}

std::size_t NextAfterLanding(const Route& route, std::size_t next, Vec3 feet, bool hopping) {
  // One not reached doesn't end the search: from 2, a landing at waypoint 3 gives 4. The window is
  // set at the start and doesn't move along.
  for (std::size_t i = next, last = std::min(next + kWaypointsAhead, route.size()); i < last; ++i) {
    if (HasReached(route, i, feet, hopping ? kHopSlack : 1)) next = i + 1;
  }
  return next;
}

float HopPlan::Heading(const Route& route, Vec3 feet, float upwards) {
  // Over its waypoint, it already makes for the next, so as not to circle.
  const bool over = target + 1 < route.size() && FlatDistance(feet, route[target].Position()) < 1.5f;
  // Changes the plan itself, so the switch lasts for the rest of the hop.
  if (over && !(route[target].object && CarriesOn(*route[target].object))) ++target;
  return Bearing(feet, route[target].Position()) + (upwards > 0 ? firstOffset : secondOffset);
}

HopPlan PlanHop(const VRelController& player, const Route& route, std::size_t next) {
  const float upwards =
      player.player->Grounded() ? std::max(kJumpSpeed, player.velocity.y) : player.velocity.y;
  std::vector<Branch> branches{
      {player.object->Position(), player.object->Euler().y, player.speed, upwards, next}};
  for (int depth = 0; depth < kHopsAhead; ++depth) {
    std::vector<Branch> grown;
    for (const Branch& from : branches) {
      if (from.done) grown.push_back(from);
      for (const HopPlan& plan : from.done ? std::vector<HopPlan>() : Plans(from.next, route.size())) {
        Branch branch = from;
        if (!branch.firstHop) branch.firstHop = plan;
        // Every hop costs a little, so of two equal ways the one with fewer hops wins.
        branch.risk += 1;
        if (Imagine(branch, plan, player, route)) grown.push_back(branch);
      }
    }
    // The branches of the round before stay as they are, so the best of them still gives a hop.
    if (grown.empty()) break;
    std::ranges::stable_sort(grown, std::greater(),
                             [&](const Branch& branch) { return Score(branch, route); });
    // After the first hop all branches stay, as a poor start may lead on well.
    grown.resize(std::min(grown.size(), depth == 0 ? grown.size() : kBranchesKept));
    branches = std::move(grown);
  }
  return branches.front().firstHop.value_or(HopPlan{0, 0, next});
}

}  // namespace zv
