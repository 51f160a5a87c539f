/*
 * Flies a course in a loop: `Pilot::Steer` picks a manoeuvre from the player's state, `Hands`
 * turns it into input, the game steps, and `Observe` takes in the result. `next_` is the waypoint
 * being made for, and `Advance` moves it on after a landing, a lift or teleport, a pass beside a
 * ramp, or the finish. The button scheme follows a plan from `PlanHop`; the others work out afresh
 * in each frame where the target will be when they come down. `Fly` keeps its game current for
 * both halves of the loop, as they read the current game's state.
 */
#include "support/pilot.hpp"

#include <fmt/format.h>

#include <set>

#include "engine/input/input.hpp"
#include "engine/ui/joystick.hpp"
#include "gameplay/multiplayer/race/race_match.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/course/course_parts.hpp"
#include "gameplay/player/run/globals.hpp"
#include "support/pilot_senses.hpp"

namespace zv {
namespace {

constexpr int kStickFinger = 7;
/// The stick's least push; none at all would cost the speed.
constexpr float kCrawl = 0.03f;
constexpr float kWellAimed = 20;
// Measured from the lower of take-off and target: between a take-off at 10 and a target at 2, the
// flight has fallen once it is below -28.
constexpr float kDeepestFall = 30;
// Units in a single frame. A longer step is taken for a teleport, not for flight.
constexpr float kTeleportLeap = 1.5f;

std::string Describe(Vec3 point) {
  return fmt::format("[{:.1f}, {:.1f}, {:.1f}]", point.x, point.y, point.z);
}

/// What the pilot wants of a frame.
struct Command {
  float heading = 0;
  float throttle = 1;  ///< Joystick B only; below 0 brakes.
  bool jump = false;
};

/// Turns commands into keys and a finger.
class Hands {
 public:
  explicit Hands(bool keysOnly) : keysOnly_(keysOnly) {}
  // Goes through the set itself, because `Hold` would erase from it during the loop. The finger is
  // lifted where it was last put.
  ~Hands() {
    for (const Key key : held_) InputQueue::KeyUp(key);
    if (finger_) InputQueue::FingerUp(kStickFinger, *finger_);
  }

  void Do(const Command& command, VRelController& player) {
    const float error = AngleDelta(player.object->Euler().y, command.heading);
    // A held key is reckoned to turn by `sensitivity` in a frame, so the dead zone must be over
    // half of that, or the heading would swing to and fro. At 5 the notch is 3: an error of 4
    // turns into -1, and there it rests.
    const float notch = player.sensitivity * 0.6f;
    Hold(Key::a, error < -notch);
    Hold(Key::d, error > notch);
    Hold(Key::space, command.jump);
    // W sets off the run in either case. After that it serves as the throttle, for keys alone.
    Hold(Key::w, !player.IsRunning() || (keysOnly_ && command.throttle > 0.5f));
    if (keysOnly_) return Hold(Key::s, command.throttle < 0);
    if (const Joystick* stick = player.OnScreenJoystick()) Push(*stick, std::max(command.throttle, 0.0f));
  }

 private:
  // `held_` mirrors which keys are down, so an event goes out when a key changes and not in every
  // frame it is held.
  void Hold(Key key, bool down) {
    if (down && held_.insert(key).second) InputQueue::KeyDown(key);
    if (!down && held_.erase(key) > 0) InputQueue::KeyUp(key);
  }

  void Push(const Joystick& stick, float forwards) {
    const Rect& rect = stick.GetRect();
    const Vec2 point = rect.ToScreen()(rect.LocalArea().Center() + Vec2(0, stick.travel.y * forwards));
    // The first push sets the finger down and later ones drag it, so the stick sees one unbroken
    // touch.
    finger_ ? InputQueue::FingerMove(kStickFinger, point) : InputQueue::FingerDown(kStickFinger, point);
    finger_ = point;
  }

  bool keysOnly_;
  std::set<Key> held_;
  std::optional<Vec2> finger_;
};

// Holds the route by reference, so the route must outlive it. Between frames `next_` stays below
// the route's size, which keeps `Target()` valid; it can reach the end only within `Observe`,
// which then ends the flight.
class Pilot {
 public:
  Pilot(VRelController& player, const Route& route, const PilotOptions& options)
      : player_(&player),
        route_(route),
        options_(options),
        hands_(options.keysOnly),
        deaths_(player.curdies) {
    feet_ = takeOff_ = player.object->Position();
    Advance(0);
  }

  void Steer() {
    if (player_->IsSurfing()) return hands_.Do(Surf(), *player_);
    if (player_->useButtons) return hands_.Do(Hop(), *player_);
    // Touching the ground while still rising means that a jump has just begun, so that already
    // counts as gliding.
    hands_.Do(player_->player->Grounded() && player_->velocity.y <= 0 ? Run() : Glide(), *player_);
  }

  /// Takes in the frame that was stepped. False once the flight is over.
  bool Observe() {
    report.seconds += kTestFrame;
    // Asked before the player is looked at, because the finish of a race takes the runner away,
    // which would otherwise read as a destroyed player. A time that stood there before the flight
    // equals `lastRaceTime_` and doesn't count.
    if (RaceTime() > 0 && RaceTime() != lastRaceTime_) {
      report.finished = report.arrived = true;
      return End("finished the race");
    }
    if (!player_) return End("the player was destroyed");
    if (player_->curdies > deaths_) return Fail("died");
    const Vec3 before = std::exchange(feet_, player_->object->Position());
    // Rising faster than a jump can, and faster than a frame ago, means that something else gave a
    // push, such as a lift.
    const bool lifted =
        player_->velocity.y > std::max(kJumpSpeed, std::exchange(upwards_, player_->velocity.y));
    if (lifted || glm::distance(before, feet_) > kTeleportLeap) CarriedOn(before);
    if (Footed()) Touchdown();
    if (next_ < route_.size() && SurfedBy()) Advance(next_);

    report.finished = Globals::Finish();
    if (report.finished && next_ < route_.size()) {
      // The finish ends the route even if waypoints were left out: the last one is entered, with
      // the speed of the frame before. `lastSpeed_` must therefore be renewed after this, not
      // before.
      Advance(route_.size() - 1);
      report.passages.back().speed = lastSpeed_;
    }
    lastSpeed_ = player_->speed;
    report.arrived = report.finished || next_ == route_.size();
    // Has to come before the checks below, which read `Target()`: past the last waypoint there is
    // none.
    if (report.arrived) return End(report.finished ? "finished" : "reached the last waypoint");
    if (feet_.y < std::min(takeOff_.y, Target().Position().y) - kDeepestFall) return Fail("fell");
    // Counts from the latest passage. There is at least one, since the constructor enters it.
    if (report.seconds - report.passages.back().seconds > options_.patience) return Fail("got stuck");
    return true;
  }

  FlightReport report;

 private:
  const Waypoint& Target() const { return route_[next_]; }
  bool Footed() const { return player_->player->Grounded() || player_->IsSurfing(); }
  Object* Surface() const { return player_->LastSurface ? player_->LastSurface->Surface() : nullptr; }
  /// A race sets no flag at the finish: it enters the time, and takes the runner away.
  static float RaceTime() {
    const auto* race = RaceGameManager::Info();
    // Places count from 1, so the first reads `participants[0]`. Without a race or a place, the
    // time is 0.
    const int place = race ? race->PlaceOf(MultiplierMainManager::LocalUser().id) : 0;
    return place > 0 ? race->participants[place - 1].lastTime : 0;
  }

  bool End(std::string ending) {
    report.ending = std::move(ending);
    return false;
  }

  // Reckons from the last footing, not from where the feet are now, to show whether the jump was
  // possible at all: a speed of 6 over a flight of 0.5 s covers 3, too little for a gap of 4.
  bool Fail(std::string_view what) {
    const Vec3 target = Target().Position();
    const float rise = target.y - takeOff_.y;
    return End(
        fmt::format("{} at {} on the way to {} {}; it last stood at {} with speed {:.2f}: {:.1f} away and "
                    "{:+.1f} up, where a "
                    "jump covers {:.1f}",
                    what, Describe(feet_), Target().Name(), Describe(target), Describe(takeOff_),
                    takeOffSpeed_, FlatDistance(takeOff_, target), rise,
                    takeOffSpeed_ * FlightTime(kJumpSpeed, rise, player_->gravity)));
  }

  /// The waypoint at `index`, and all before it, are done. Index 0 only when the flight starts on it.
  void Advance(std::size_t index) {
    const bool atStart = report.passages.empty();
    // With a radius of 1, a flight that begins 3 away starts on the first waypoint; one that
    // begins 5 away is entered as "start" and still has to reach it.
    const bool counts = !atStart || FlatDistance(feet_, route_[0].Position()) < 4 * route_[0].radius;
    report.passages.push_back({counts ? route_[index].Name() : "start", report.seconds, player_->speed});
    // A route of one waypoint keeps `next_` at 0 even when the flight starts on it, or there would
    // be no target.
    if (counts && (!atStart || route_.size() > 1)) next_ = index + 1;
  }

  // `from` is the place before the leap, as the pad is there and not where the player came out. Up
  // to three waypoints are tried, so one left out before the pad is skipped. The hop plan goes,
  // since it was made for another flight.
  void CarriedOn(Vec3 from) {
    hop_.reset();
    for (std::size_t i = next_; i < std::min(next_ + 3, route_.size()); ++i) {
      const Object* pad = route_[i].object;
      const bool near = FlatDistance(from, route_[i].Position()) < 4;
      if (pad ? CarriesOn(*pad) && FlatDistance(from, pad->Position()) < 8 : near) return Advance(i);
    }
  }

  // Runs in every frame with footing, not just at the landing. So `takeOff_` ends up as the last
  // spot stood on, and `Hop` plans anew until the feet have left the ground.
  void Touchdown() {
    hop_.reset();
    takeOff_ = feet_;
    takeOffSpeed_ = player_->speed;
    const std::size_t next = NextAfterLanding(route_, next_, feet_, player_->useButtons);
    if (next > next_) Advance(next - 1);
  }

  /// On a ramp there is no turning back for a waypoint: drawing level with it is enough.
  bool SurfedBy() const {
    const bool marksRamp =
        Target().object && Target().object->Parent() && IsSurfRamp(*Target().object->Parent());
    if (!marksRamp && !player_->IsSurfing()) return false;
    const Vec3 ahead = Flat(Target().Position() - feet_);
    const Vec3 along = (marksRamp ? Target().object.Get() : player_->object)->Forward();
    // While surfing, a marker 1 ahead and 5 to the side is done: it is 5.1 away, under 8, and 1 is
    // less than 1.5. Off the ramp it must be level or behind.
    return glm::length(ahead) < 8 && glm::dot(ahead, along) < (player_->IsSurfing() ? 1.5f : 0);
  }

  Command Surf() const {
    // Along the ramp, it makes for a point a little ahead on the line between the waypoints.
    const Vec3 end = Target().Position();
    const Vec3 along = Normalized(Flat(end - route_[next_ > 0 ? next_ - 1 : 0].Position()));
    const float left = glm::dot(end - feet_, along);
    // Aims 6 ahead along the line, which draws the player back to it gently: with 10 left, the
    // point lies 4 short of the end.
    return {Bearing(feet_, left > 6 ? end - along * (left - 6) : end)};
  }

  // One plan lasts for a flight, until `Touchdown` or `CarriedOn` drops it. On the ground the
  // vertical speed isn't that of the coming hop yet, so `kJumpSpeed` is given to choose the offset
  // for rising.
  Command Hop() {
    if (!hop_) hop_ = PlanHop(*player_, route_, next_);
    const bool grounded = player_->player->Grounded();
    return {hop_->Heading(route_, feet_, grounded ? kJumpSpeed : player_->velocity.y)};
  }

  /// Where the target will be when a flight that rises at this speed comes down on it, and in how long.
  std::pair<Vec3, float> Intercept(float upwards, float delay = 0) const {
    // Flight time and target height depend on each other, so a second pass refines the first.
    // Rising at 5 under a gravity of 10, a level target gives 1 s; if it will be 0.8 higher by
    // then, the second pass gives 0.8 s.
    float seconds = FlightTime(upwards, Target().Position(delay).y - feet_.y, player_->gravity);
    seconds = FlightTime(upwards, Target().Position(delay + seconds).y - feet_.y, player_->gravity);
    return {Target().Position(delay + seconds), seconds};
  }

  Command Glide() const {
    const auto [place, seconds] = Intercept(player_->velocity.y);
    const float distance = FlatDistance(feet_, place);
    // Below 1, the flight would overshoot: 3 to go where it covers 6 gives 0.5. The floor of 0.01
    // avoids a division by zero.
    const float share = distance / std::max(player_->speed * seconds, 0.01f);
    Command command{Bearing(feet_, place)};
    if (!player_->useJoystickB || options_.keysOnly) {
      // No throttle: carry on when there is ground to come down on; else weave, and as a last resort brake.
      const Vec3 landing =
          Flat(feet_ + player_->object->Forward() * player_->speed * seconds) + kUp * place.y;
      const bool hasRoom = SafeGroundAt(landing) && SafeGroundAt(landing + player_->object->Forward() * 0.4f);
      // Overshooting onto good ground does no harm, so it doesn't swing round for a point that is
      // almost underfoot.
      if (share < 1 && hasRoom && distance < 2) command.heading = player_->object->Euler().y;
      // The cosine of the angle equals the share, so the surplus goes sideways: at 0.5 it heads 60
      // degrees off, and gains half as much towards the target.
      if (share < 1 && !hasRoom && !player_->useJoystickB) command.heading += glm::degrees(std::acos(share));
      if (share < 1 && !hasRoom && distance < 0.5f) command = {player_->object->Euler().y, -1};
      return command;
    }
    const float offAim = std::abs(AngleDelta(player_->object->Euler().y, command.heading));
    // More than 70 degrees off, speed would mostly carry it the wrong way, so it turns first.
    // Otherwise the throttle is the share itself.
    command.throttle = offAim > 70 ? kCrawl : std::clamp(share, kCrawl, 1.0f);
    if (distance < 0.3f && next_ + 1 < route_.size())
      command = {Bearing(feet_, route_[next_ + 1].Position()), kCrawl};
    return command;
  }

  Command Run() const {
    const auto [place, seconds] = Intercept(kJumpSpeed);
    const float distance = FlatDistance(feet_, place);
    const float range = player_->speed * seconds;
    const Vec3 forward = player_->object->Forward();
    // Once it stands on the moving target, it makes for where the marker is now; the intercept is
    // meant for a jump.
    const bool onTarget = Target().Moves() && Surface() && Target().object->IsInside(Surface());
    Command command{Bearing(feet_, onTarget ? Target().Position() : place)};
    const float offAim = std::abs(AngleDelta(player_->object->Euler().y, command.heading));
    // Looks a frame and a half ahead, so that the edge shows before the step that would cross it.
    const bool atEdge = !SafeGroundAt(feet_ + forward * (player_->speed * kTestFrame * 1.5f));

    const bool waits = player_->useJoystickB && !onTarget && MustWait(distance, range);
    if (waits && Spins(Surface())) return KeepPlace(place);
    if (player_->useJoystickB && offAim > kWellAimed) {
      // Keys can't crawl, and stopping costs the speed, so they run the curve while there is room for it.
      const bool hasRoom = SafeGroundAt(feet_ + forward * 0.8f) && distance > 2;
      // Short of room, 0.001 leaves W up, which `Hands` holds only above 0.5, or gives the stick
      // the faintest push. With room, the stick crawls and the keys stay at full throttle. Either
      // way it returns without a jump, even at an edge.
      if (!hasRoom || !options_.keysOnly) command.throttle = options_.keysOnly || !hasRoom ? 0.001f : kCrawl;
      return command;
    }
    if (waits) {
      if (!SafeGroundAt(feet_ + forward * 0.35f)) command.throttle = 0;
      return command;
    }
    const bool inRange = distance <= range && offAim <= kWellAimed && place.y - feet_.y < 1.1f;
    // Being in range isn't enough: over unbroken ground it runs on, and saves the jump for an
    // edge, a gap or an obstacle.
    command.jump = atEdge || (inRange && GapBefore(place)) || ObstacleAhead(distance);
    return command;
  }

  static bool Spins(const Object* surface) {
    const auto* platform = surface ? surface->Get<MovingPlatform>() : nullptr;
    return platform && platform->spin != Vec3(0);
  }

  /// Walks against the turn of a platform, to stay on the side that faces `place`.
  Command KeepPlace(Vec3 place) const {
    const Vec3 middle = Surface()->Position();
    const Vec3 size = Surface()->WorldScale();
    // Half the shorter side, less 0.5 to stay off the rim: on a platform of 6 by 4, the spot is
    // 1.5 from the middle.
    const Vec3 spot = middle + Normalized(Flat(place - middle)) * (std::min(size.x, size.z) / 2 - 0.5f);
    const float heading = Bearing(feet_, spot);
    const bool aimed = std::abs(AngleDelta(player_->object->Euler().y, heading)) < kWellAimed;
    return {heading, aimed && FlatDistance(feet_, spot) > 0.3f ? 1.0f : 0.0f};
  }

  /// Between platforms that move, it jumps when the other is in range, or else at its nearest.
  bool MustWait(float distance, float range) const {
    const bool riding =
        Surface() && Surface()->Get<MovingPlatform>() && Surface()->Get<MovingPlatform>()->Travels();
    if (!Target().Moves() && !riding) return false;
    const Vec3 place = Intercept(kJumpSpeed).first;
    if (distance <= range + Target().radius * 0.8f && place.y - feet_.y < 1) return false;
    const auto gapIn = [&](float delay) {
      const Vec3 carried =
          riding ? Surface()->Get<MovingPlatform>()->PositionIn(delay) - Surface()->Position() : Vec3(0);
      const Vec3 gap = Intercept(kJumpSpeed, delay).first - feet_ - carried;
      // Height counts double, as it is harder to gain than distance. What the player's own
      // platform will have carried it by then is taken off first.
      return glm::length(Flat(gap)) + 2 * std::max(gap.y, 0.0f);
    };
    const float now = gapIn(0);
    // Looks ahead for half the patience, so that a wait for the best moment doesn't itself pass
    // for being stuck. If the gap is 4 now and 2.5 in two seconds, it waits; a gain of 0.1 or less
    // isn't worth it.
    for (float delay = 0.25f; delay < options_.patience / 2; delay += 0.25f) {
      if (gapIn(delay) < now - 0.1f) return true;
    }
    return false;
  }

  // The samples climb evenly towards `place`, so a step up counts as a gap too: with a ledge 1 up
  // and 4 away, the sample at 2.5 is 0.625 up, and the floor is out of its reach of 0.6.
  bool GapBefore(Vec3 place) const {
    const float distance = FlatDistance(feet_, place);
    for (float along = 0.5f; along < distance; along += 0.5f) {
      if (!SafeGroundAt(glm::mix(feet_, place, along / distance))) return true;
    }
    return false;
  }

  bool ObstacleAhead(float within) const {
    // Looks 0.3 s ahead, but no further than the target, as what stands behind it is of no concern
    // yet.
    const Vec3 ahead = player_->object->Forward() * std::min(player_->speed * 0.3f, within);
    const auto contact = Physics::Cast(player_->player->Shape(), ahead);
    if (!contact) return false;
    const bool deadly = contact->collider->object->tag == VRelController::kDeadlyTag;
    // A deadly thing is jumped at any slope, others only when steeper than about 75 degrees and
    // without a tag. Tagged ones, such as a finish, may be meant to be run into.
    return deadly || (contact->normal.y < 0.25f && contact->collider->object->tag.empty());
  }

  Ref<VRelController> player_;
  const Route& route_;
  PilotOptions options_;
  Hands hands_;
  int deaths_;
  float lastRaceTime_ = RaceTime();
  std::size_t next_ = 0;
  std::optional<HopPlan> hop_;
  Vec3 feet_{0};
  Vec3 takeOff_{0};
  float takeOffSpeed_ = 0;
  float lastSpeed_ = 0;
  float upwards_ = 0;
};

}  // namespace

Waypoint::Waypoint(Object* marker) : object(marker) {
  if (!marker) throw std::invalid_argument("A waypoint names no active object");
}

Waypoint::Waypoint(const char* path) : Waypoint(Scenes::Find(path)) {}

Vec3 Waypoint::Position(float inSeconds) const {
  if (!object) return place;
  const auto* platform = inSeconds > 0 ? object->GetInParents<MovingPlatform>() : nullptr;
  // Adds the way the platform will have gone: if it moves from 2 to 5, a marker at 2.5 will be at
  // 5.5.
  return object->Position() +
         (platform ? platform->PositionIn(inSeconds) - platform->object->Position() : Vec3(0));
}

bool Waypoint::Moves() const {
  const auto* platform = object ? object->GetInParents<MovingPlatform>() : nullptr;
  return platform && platform->Travels();
}

std::string Waypoint::Name() const {
  if (!object) return Describe(place);
  // A marker takes the number of its parent, so "#4 Top" leads to the piece and not to a place
  // among its markers.
  const Object* piece = object->tag == "Waypoint" && object->Parent() ? object->Parent() : object.Get();
  return fmt::format("#{} {}", piece->SiblingIndex(), object->name);
}

Route RouteThrough(const Object* course) {
  if (!course) throw std::invalid_argument("There is no course to route through");
  Route route;
  for (Object* piece : course->Children()) {
    if (piece->tag == VRelController::kDeadlyTag) continue;
    const std::size_t before = route.size();
    for (Object* part : piece->Subtree()) {
      if (part->tag == "Waypoint") route.emplace_back(part);
    }
    // No marker was added, so the piece itself is the waypoint.
    if (route.size() == before) route.emplace_back(piece);
  }
  return route;
}

std::ostream& operator<<(std::ostream& out, const FlightReport& report) {
  for (const auto& passage : report.passages) {
    out << fmt::format("\n{:7.2f} s  speed {:5.2f}  {}", passage.seconds, passage.speed, passage.waypoint);
  }
  return out << fmt::format("\n{:7.2f} s  {}\n", report.seconds, report.ending);
}

FlightReport Fly(TestGame& game, const Route& route, const PilotOptions& options,
                 const std::function<void()>& everyFrame) {
  game.Enter();
  VRelController* player = VRelController::LocalController();
  if (!player || !player->player || route.empty())
    return {.ending = "there is no started player, or no route"};
  Pilot pilot(*player, route, options);
  do {
    pilot.Steer();
    game.Step();
    if (everyFrame) everyFrame();
    // `everyFrame` may have left another game current, and `Observe` must read this one.
    game.Enter();
  } while (pilot.Observe());
  return pilot.report;
}

}  // namespace zv
