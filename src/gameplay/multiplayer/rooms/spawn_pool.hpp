#pragma once

#include "engine/scene/component.hpp"
#include "platform/realtime/realtime.hpp"

namespace zv {

/// The game's spawn pool. When the room is gone it keeps the local player's objects running and only hides
/// the others, so that a run outlives its connection.
class Synchronizer : public Component, public SpawnPool {
 public:
  using Component::Destroy;

  Object* Instantiate(const std::string& templateId, Vec3 position, Quat rotation) override;
  void Destroy(Object* spawned) override;

 protected:
  void OnCreate() override;
};

/// Installs the Synchronizer, and gives it the client's default pool to build on.
class NetworkInstantiator {
 public:
  /// Once, right after the first scene has loaded.
  static void Init();
  static void NewSync(Synchronizer* pool);
  /// The object is still inactive.
  static Object* Instantiate(const std::string& path, Vec3 position = Vec3(0), Quat rotation = kNoRotation);
  static void Destroy(Object* spawned);
};

}  // namespace zv
