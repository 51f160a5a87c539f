/*
 * Puts a scene's view into the shared RoomObjects as it is created, has any view struck off as it
 * is destroyed, and turns the object's placement into a wire pose and back.
 */
#include "platform/realtime/network_view.hpp"

#include "engine/core/describe.hpp"
#include "platform/realtime/room_objects.hpp"

namespace zv {

ZV_DESCRIBE(NetworkView, Component) {
  ZV_FIELDS(viewId, syncPose, head);
  ZV_PROPERTIES(IsMine);
}

void NetworkView::OnCreate() {
  if (IsSceneView()) state<RoomObjects>().AddSceneView(*this);
}

void NetworkView::OnDestroy() {
  state<RoomObjects>().Forget(*this);
}

std::optional<Vec3> NetworkView::HeardPosition() const {
  const auto pose = poses_.Latest();
  return pose ? std::optional(pose->position) : std::nullopt;
}

wire::Pose NetworkView::CurrentPose() const {
  // Outside the wire's range of coordinates, the copies see the object at the nearest point within
  // it.
  const Vec3 position = glm::clamp(object->Position(), -wire::kMaxCoordinate, wire::kMaxCoordinate);
  return {position, object->Rotation(), head ? AngleDelta(0, head->LocalEuler().x) : 0};
}

void NetworkView::Show(const wire::Pose& pose) {
  object->SetPosition(pose.position);
  object->SetRotation(pose.rotation);
  if (head) head->SetLocalEuler({pose.pitch, 0, 0});
}

}  // namespace zv
