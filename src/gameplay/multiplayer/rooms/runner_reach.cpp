#include "gameplay/multiplayer/rooms/runner_reach.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scenes.hpp"

namespace zv {
namespace {

/// Faster than a runner goes: it gains 1 a second up to 10 and 0.3 a second above, and is back at 4 after
/// every death and finish, so 30 takes over a minute of unbroken gain; a fall or a lift adds little to it.
constexpr float kFastestRunner = 30;

/// How far the object's colliders reach from its position.
float Extent(const Object& object) {
  float extent = 0;
  for (const Collider* collider : object.GetAll<Collider>()) {
    for (const Convex& piece : collider->Pieces()) {
      for (const Vec3 point : piece.points)
        extent = std::max(extent, glm::distance(point, object.Position()) + piece.radius);
    }
  }
  return extent;
}

}  // namespace

bool WithinReach(const Object& zone, const NetworkView& runner, double lagSeconds) {
  const auto covered = static_cast<float>(kFastestRunner * (lagSeconds + PoseBuffer::kCushionSeconds));
  const float reach = Extent(zone) + Extent(*runner.object) + covered;
  // The pose heard last is the nearest in time to the news; the one shown is a little older, and still holds
  // a runner that a death carried off just after its touch.
  const std::optional<Vec3> heard = runner.HeardPosition();
  return glm::distance(runner.object->Position(), zone.Position()) <= reach ||
         (heard && glm::distance(*heard, zone.Position()) <= reach);
}

bool RunnerWithinReach(const Object& zone, int actor, std::span<const int> layers, double lagSeconds) {
  return std::ranges::any_of(Scenes::FindAll<NetworkView>(), [&](const NetworkView* view) {
    return !view->IsSceneView() && view->Owner().actor == actor &&
           std::ranges::count(layers, view->object->layer) && WithinReach(zone, *view, lagSeconds);
  });
}

}  // namespace zv
