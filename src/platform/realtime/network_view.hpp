#pragma once

#include "engine/scene/component.hpp"
#include "platform/realtime/pose_buffer.hpp"
#include "platform/realtime/realtime.hpp"

namespace zv {

/// Makes an object the same object on every client of a room: remote calls find it by this.
class NetworkView : public Component {
 public:
  /// A scene gives its views numbers from 1 to 99999; a spawned view is numbered by its owner.
  int viewId = 0;
  /// On the root of a spawned object: its copies follow its position and rotation.
  bool syncPose = false;
  /// A descendant whose pitch the copies follow too.
  Ref<Object> head;

  bool IsSceneView() const { return owner_.actor == 0; }
  /// A spawned object stays its spawner's, also after the room. The scene's objects are the master's.
  bool IsMine() const { return IsSceneView() ? Realtime::IsMaster() : mine_; }
  RoomPlayer Owner() const { return IsSceneView() ? Realtime::MasterPlayer() : owner_; }
  /// Of a copy that follows its owner's poses: where the owner last said it was, a little ahead of where it
  /// is shown. Null before the first pose, and for the owner's own.
  std::optional<Vec3> HeardPosition() const;
  /// Inside a remote call: whether it came from the owner.
  bool SentByOwner() const { return Realtime::Sender().actor == Owner().actor; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class RoomObjects;

  wire::Pose CurrentPose() const;
  void Show(const wire::Pose& pose);

  RoomPlayer owner_;
  bool mine_ = false;
  PoseBuffer poses_;
};

}  // namespace zv
