/*
 * Puts a pool of the game's own between the realtime client and its default pool. Init creates a
 * lasting object whose Synchronizer registers itself and becomes the client's pool. Spawning then
 * passes through to the default pool, and so does destroying while in a room.
 */
#include "gameplay/multiplayer/rooms/spawn_pool.hpp"

#include "engine/core/describe.hpp"
#include "platform/realtime/network_view.hpp"

namespace zv {

ZV_DESCRIBE(Synchronizer, Component) {}

namespace {

/// It is first asked for before the game's own pool is installed.
struct Pools {
  // Taken later, this would be the Synchronizer itself, and Instantiate would call itself without
  // end.
  Ref<SpawnPool> basePool = &Realtime::Pool();
  Ref<Synchronizer> sync;
};

}  // namespace

void Synchronizer::OnCreate() {
  NetworkInstantiator::NewSync(this);
  Realtime::SetPool(this);
}

Object* Synchronizer::Instantiate(const std::string& templateId, Vec3 position, Quat rotation) {
  return NetworkInstantiator::Instantiate(templateId, position, rotation);
}

void Synchronizer::Destroy(Object* spawned) {
  if (Realtime::InRoom()) return NetworkInstantiator::Destroy(spawned);
  spawned->SetActive(true);
  // A single foreign view among the children hides the whole object. Without any view it stays
  // active, as all_of holds for an empty list.
  spawned->SetActive(std::ranges::all_of(spawned->GetAllInChildren<NetworkView>(), &NetworkView::IsMine));
}

void NetworkInstantiator::Init() {
  if (state<Pools>().sync) return;
  Object* holder = Object::Create("[Network Instantiator Synchronizer]");
  holder->KeepOnSceneLoad();
  holder->Add<Synchronizer>();
}

void NetworkInstantiator::NewSync(Synchronizer* pool) {
  state<Pools>().sync = pool;
}

Object* NetworkInstantiator::Instantiate(const std::string& path, Vec3 position, Quat rotation) {
  return state<Pools>().basePool->Instantiate(path, position, rotation);
}

void NetworkInstantiator::Destroy(Object* spawned) {
  state<Pools>().basePool->Destroy(spawned);
}

}  // namespace zv
