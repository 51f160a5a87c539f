/*
 * Carries an object's starting values through the room's record as a single package keyed by its
 * view id. On the source, values are read from the targets' properties as texts and published
 * together; elsewhere, each change of the record leads to a look for that package, until every
 * group has its text. A group's Data is both the text that travels and the mark that the group is
 * done.
 */
#include "gameplay/multiplayer/record/sync_manager.hpp"

#include <fmt/format.h>

#include "engine/core/describe.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/multiplayer/record/received_json.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"

namespace zv {

ZV_DESCRIBE(SyncManager::SyncGroup) {
  ZV_FIELDS(id, Data);
  // Target and action names stay local, so a receiver calls the operations set up on its own
  // groups, whatever the package says.
  type.Field("target", &SyncManager::SyncGroup::target).NotInJson();
  type.Field("initialize_action", &SyncManager::SyncGroup::initialize_action).NotInJson();
  type.Field("sync_action", &SyncManager::SyncGroup::sync_action).NotInJson();
}

ZV_DESCRIBE(SyncManager::SyncData) {
  ZV_FIELDS(groups);
}

ZV_DESCRIBE(SyncManager, Component) {
  ZV_FIELDS(data, ifSyncSource, initializeOnStart, roomTypes);
  ZV_OPERATIONS(Initialize, UpdateGroup, UpdateAllGroups);
}

namespace {

void LogMissingAction(const SyncManager::SyncGroup& group, const std::string& action) {
  Debugger::Error(fmt::format("[SyncManager] The target of \"{}\" has no \"{}\"", group.id, action));
}

// When the property can't be read, Data keeps what it held before, and the group is published with
// that.
void Fill(SyncManager::SyncGroup& group) {
  Log::Info(group.initialize_action);
  const std::any value = group.target ? ReadProperty(*group.target, group.initialize_action) : std::any();
  if (!value.has_value()) return LogMissingAction(group, group.initialize_action);
  group.Data = ToText(value);
}

// Data is set before the call, so an operation that fails is logged once and not tried again. A
// null value leaves the group open for a later record.
void ApplyOnce(SyncManager::SyncGroup& group, const std::optional<std::string>& value) {
  if (group.Data || !value) return;
  group.Data = value;
  if (!group.target || !CallByName(*group.target, group.sync_action, {*value})) {
    LogMissingAction(group, group.sync_action);
  }
}

/// A spawned object's spawner, or for an object of the scene, the master.
bool IsSource(const Object& object) {
  const auto* view = object.Get<NetworkView>();
  return view && view->IsSceneView() ? view->IsMine() : MultiplierMainManager::IsInstanceSource(&object);
}

}  // namespace

// Initialize comes first so that a source has filled its groups before registering, which may call
// RoomInfoUpdated at once.
void SyncManager::OnStart() {
  if (initializeOnStart) Initialize();
  RoomUpdatesController::RegisterListener(this);
}

void SyncManager::Initialize() {
  const bool source = IsSource(*object);
  if (source) UpdateAllGroups();
  ifSyncSource.Invoke(source);
}

void SyncManager::UpdateGroup(const std::string& id) {
  if (id.empty()) {
    std::ranges::for_each(data.groups, Fill);
  } else if (const auto group = std::ranges::find(data.groups, id, &SyncGroup::id);
             group != data.groups.end()) {
    Fill(*group);
  }
  // A package replaces the earlier one whole, so all groups are sent even when one was read anew.
  if (const auto key = SMId()) RoomUpdatesController::UpdatePackage({*key, JsonManager::ToJson(data)}, this);
}

std::optional<std::string> SyncManager::SMId() const {
  if (const auto* view = object->Get<NetworkView>()) return "SyncManager_" + std::to_string(view->viewId);
  const std::string error = fmt::format("[SyncManager]<SMId> view is null! Name:{}, getview: , in room: {}",
                                        object->name, ToText(std::any(MultiplierMainManager::IsInRoom())));
  Debugger::Error(error);
  am_Stratum::Error("[SyncManager] <SMId>", error);
  return std::nullopt;
}

void SyncManager::RoomInfoUpdated(const RoomUpdatesController::Info& info, bool) {
  // True for no groups as well; done first, it spares finished objects the parsing on every change
  // of the record.
  const bool complete = std::ranges::all_of(data.groups, [](const SyncGroup& group) { return !!group.Data; });
  if (complete || IsSource(*object)) return;
  const auto key = SMId();
  const auto* package = key ? info.Find(*key) : nullptr;
  const auto received = package ? ReadReceived<SyncData>(*key, package->value) : std::nullopt;
  if (!received) return;
  // Groups pair up by position, not by id: with three here and two received, the third stays open.
  for (std::size_t i = 0; i < std::min(data.groups.size(), received->groups.size()); ++i) {
    ApplyOnce(data.groups[i], received->groups[i].Data);
  }
}

}  // namespace zv
