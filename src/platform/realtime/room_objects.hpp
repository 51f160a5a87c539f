#pragma once

#include <map>

#include "platform/realtime/link.hpp"
#include "platform/realtime/network_view.hpp"

namespace zv {

/// The client's networked views: spawning and removing them, their poses, and the calls made on them.
class RoomObjects : public Tracked, public SpawnPool {
 public:
  SpawnPool& Pool() { return pool_ ? *pool_ : static_cast<SpawnPool&>(*this); }
  void SetPool(Ref<SpawnPool> pool) { pool_ = pool; }

  NetworkView* Find(int viewId) const;
  void AddSceneView(NetworkView& view);
  /// For a view whose object was destroyed without the client being asked, as by a scene load.
  void Forget(const NetworkView& view);

  // The local player's objects.
  Object* SpawnOwn(const std::string& templateName, Vec3 position, Quat rotation);
  void DestroyOwn(Object* object);
  void SendPoses();

  // The objects of the others.
  Object* Build(const wire::Spawn& spawn, const RoomPlayer& owner);
  void Remove(int viewId);
  void RemoveAllOf(int actor);
  void ReceivePose(const wire::Move& move);
  void ShowPoses();

  /// Hands every spawned object back to the pool.
  void RemoveAll();

  /// Runs a remote call on the components beside the view. One that doesn't fit is logged.
  void Run(NetworkView& view, const std::string& method, const Value::List& arguments,
           const RoomPlayer& sender);
  const std::optional<RoomPlayer>& Sender() const { return sender_; }

 private:
  // The default pool.
  Object* Instantiate(const std::string& templateId, Vec3 position, Quat rotation) override;
  void Destroy(Object* object) override { object->Destroy(); }

  Object* Place(const wire::Spawn& spawn, const RoomPlayer& owner);
  std::vector<int> SpawnedBy(int actor) const;

  Ref<SpawnPool> pool_;
  std::map<int, Ref<NetworkView>> views_;
  std::map<int, Ref<NetworkView>> spawned_;  ///< The root views among them.
  int lastSerial_ = 0;
  double posesDueAt_ = 0;
  std::optional<RoomPlayer> sender_;
};

}  // namespace zv
