/*
 * Keeps two tables, of views by number and of the root views of spawned objects, and spawns,
 * removes, moves and calls objects through them. Own spawns and those of other players both go
 * through Place, which numbers the views while the object is inactive; it is activated afterwards.
 * Remove clears the tables before the pool gets the object, so that Forget, called as views are
 * destroyed, has nothing left to announce. Received poses wait in each copy's buffer until
 * ShowPoses samples them.
 */
#include "platform/realtime/room_objects.hpp"

#include <fmt/format.h>

#include "platform/realtime/peer_log.hpp"

namespace zv {
namespace {

constexpr double kPoseInterval = 1.0 / 20;
/// The ids set aside for one object: its root's view and those of its descendants.
constexpr int kViewsPerObject = 10;

RelayLink& Link() {
  return state<RelayLink>();
}

// Whole milliseconds in 32 bits, which start again from 0 after about 49.7 days.
std::uint32_t ToStamp(double seconds) {
  return static_cast<std::uint32_t>(std::llround(seconds * 1000));
}

/// The moment nearest to `now` that has this stamp.
double FromStamp(std::uint32_t stamp, double now) {
  // The signed difference bridges that wrap. With now at 4294967290 ms, stamp 5 differs by 11 and
  // gives 4294967.301 s, not a moment 49 days back.
  return static_cast<double>(std::llround(now * 1000) + static_cast<std::int32_t>(stamp - ToStamp(now))) /
         1000;
}

}  // namespace

Object* RoomObjects::Instantiate(const std::string& templateId, Vec3 position, Quat rotation) {
  // Other players choose the name, so it must neither leave the content nor call up just any template.
  const bool plainName = !Contains(templateId, ".") && !templateId.starts_with('/');
  const Object* original = plainName ? LoadTemplate(templateId) : nullptr;
  if (!original || !original->Get<NetworkView>()) return nullptr;
  Object* object = InstantiateInactive(original);
  object->SetPosition(position);
  object->SetRotation(rotation);
  return object;
}

NetworkView* RoomObjects::Find(int viewId) const {
  const auto found = views_.find(viewId);
  return found == views_.end() ? nullptr : found->second.Get();
}

void RoomObjects::AddSceneView(NetworkView& view) {
  // Numbers from kViewsPerActor up belong to spawned views, and 0 means none was given. Of two
  // views with one number, the later takes the entry.
  if (view.viewId > 0 && view.viewId < wire::kViewsPerActor) views_[view.viewId] = &view;
}

void RoomObjects::Forget(const NetworkView& view) {
  // The number may have passed to another view, whose entry must stay.
  if (Find(view.viewId) != &view) return;
  views_.erase(view.viewId);
  // A root still listed here was destroyed directly, not through Remove, so the others have yet to
  // be told.
  if (spawned_.erase(view.viewId) && view.mine_) Link().Send(wire::Despawn{view.viewId});
}

Object* RoomObjects::SpawnOwn(const std::string& templateName, Vec3 position, Quat rotation) {
  const RoomPlayer self = Realtime::LocalPlayer();
  if (!Realtime::InRoom() || SpawnedBy(self.actor).size() >= wire::kMaxObjectsPerPlayer) {
    Log::Error(fmt::format("Realtime: \"{}\" can't be spawned: no room, or too many objects", templateName));
    return nullptr;
  }
  wire::Spawn spawn{0, templateName, {position, rotation, 0}};
  do {
    // Steps by whole blocks: after serial 20 comes 30, which leaves 20 to 29 to the first object's
    // views.
    lastSerial_ = (lastSerial_ + kViewsPerObject) % wire::kViewsPerActor;
    spawn.view = self.actor * wire::kViewsPerActor + lastSerial_;
  } while (spawned_.contains(spawn.view));

  Object* object = Place(spawn, self);
  if (!object) return nullptr;
  // The others must have the object before the calls that it makes as it comes up.
  Link().Send(spawn);
  object->SetActive(true);
  return object;
}

Object* RoomObjects::Build(const wire::Spawn& spawn, const RoomPlayer& owner) {
  // A number that is already in use is ignored, so a repeated spawn makes no second object.
  Object* object = spawned_.contains(spawn.view) ? nullptr : Place(spawn, owner);
  if (object) object->SetActive(true);
  return object;
}

Object* RoomObjects::Place(const wire::Spawn& spawn, const RoomPlayer& owner) {
  Object* object = Pool().Instantiate(spawn.templateName, spawn.pose.position, spawn.pose.rotation);
  if (!object) {
    if (PeerLog::Allows(owner.actor))
      Log::Error(fmt::format("Realtime: there is no networked template \"{}\"", spawn.templateName));
    return nullptr;
  }
  int id = spawn.view;
  for (NetworkView* view : object->GetAllInChildren<NetworkView>(true)) {
    view->owner_ = owner;
    view->mine_ = owner.actor == Realtime::LocalPlayer().actor;
    // A root numbered 30 gives its views 30 to 39. Further views still get their owner but keep
    // the number they came with. Clients agree on the numbers because each hands them out in the
    // order of the object's views.
    if (id == spawn.view + kViewsPerObject || wire::OwnerOfView(id) != owner.actor) continue;
    view->viewId = id;
    views_[id++] = view;
  }
  spawned_[spawn.view] = object->Get<NetworkView>();
  return object;
}

void RoomObjects::DestroyOwn(Object* object) {
  if (!object) return;
  const auto* view = object->Get<NetworkView>();
  if (!view || !view->mine_) {
    return Log::Error(fmt::format("Realtime: \"{}\" is not this player's to destroy", object->name));
  }
  // One that has outlived its room is nobody else's business.
  if (Find(view->viewId) != view) return object->Destroy();
  // Announced here, because Remove takes the entry away and Forget then stays silent.
  Link().Send(wire::Despawn{view->viewId});
  Remove(view->viewId);
}

void RoomObjects::Remove(int viewId) {
  const auto entry = spawned_.extract(viewId);
  // Nothing to do for an unknown number, or for an object that is gone already.
  if (!entry || !entry.mapped()) return;
  Object* object = entry.mapped()->object;
  // Struck off here and not left to Forget, as a pool may keep the object instead of destroying
  // it.
  for (const NetworkView* view : object->GetAllInChildren<NetworkView>(true)) {
    if (Find(view->viewId) == view) views_.erase(view->viewId);
  }
  Pool().Destroy(object);
}

std::vector<int> RoomObjects::SpawnedBy(int actor) const {
  std::vector<int> ids;
  for (const auto& [id, view] : spawned_) {
    if (wire::OwnerOfView(id) == actor) ids.push_back(id);
  }
  return ids;
}

void RoomObjects::RemoveAllOf(int actor) {
  // Goes by a separate list of numbers, since Remove changes spawned_.
  for (const int id : SpawnedBy(actor)) Remove(id);
}

void RoomObjects::RemoveAll() {
  while (!spawned_.empty()) Remove(spawned_.begin()->first);
}

void RoomObjects::SendPoses() {
  const double now = app().DeviceClock().Seconds();
  if (now < posesDueAt_) return;
  // Keeps the rhythm when a frame is late, without catching up after a long gap. Due at 1.00 and
  // sent at 1.01, the next is due at 1.05; sent at 2.00, it is due at 2.025.
  posesDueAt_ = std::max(posesDueAt_ + kPoseInterval, now + kPoseInterval / 2);
  for (const auto& [id, view] : spawned_) {
    if (!view || !view->mine_ || !view->syncPose || !view->IsLive()) continue;
    Link().Send(wire::Move{id, ToStamp(Link().ServerTime()), view->CurrentPose()});
  }
}

void RoomObjects::ReceivePose(const wire::Move& move) {
  NetworkView* view = Find(move.view);
  if (!view || view->IsSceneView() || view->mine_ || !view->syncPose) return;
  const double now = Link().ServerTime();
  view->poses_.Add(FromStamp(move.milliseconds, now), move.pose, now);
}

void RoomObjects::ShowPoses() {
  const double now = Link().ServerTime();
  for (const auto& [id, view] : spawned_) {
    // Own objects have empty buffers, as ReceivePose turns their poses away, so they are never
    // moved here.
    if (const auto pose = view ? view->poses_.Sample(now) : std::nullopt) view->Show(*pose);
  }
}

void RoomObjects::Run(NetworkView& view, const std::string& method, const Value::List& arguments,
                      const RoomPlayer& sender) {
  // Calls can nest: a method called by player 3 may run another one locally, with this player as
  // sender, and must find 3 again afterwards. Every exception is caught below, so the restoring
  // line is reached.
  const auto outerSender = std::exchange(sender_, sender);
  try {
    bool known = false;
    for (Component* component : view.object->GetAll<Component>()) {
      // Each component is asked, even after one has known the call.
      known |= CallRemote(*component, method, arguments);
    }
    if (!known) throw DataError("there is no such call");
  } catch (const DataError& error) {
    if (PeerLog::Allows(sender.actor)) {
      Log::Error(fmt::format("Realtime: ignored the call \"{}\" of player {} on \"{}\": {}", method,
                             sender.actor, view.object->name, error.what()));
    }
  } catch (...) {
    Log::CurrentException(method);
  }
  sender_ = outerSender;
}

}  // namespace zv
