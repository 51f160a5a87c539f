#pragma once

#include "foundation/events/event_blocks.hpp"
#include "gameplay/multiplayer/record/room_record.hpp"

namespace zv {

/// Gives everyone, late joiners too, the first state of a networked object: its spawner publishes the
/// values of its groups, and every other client applies each group once.
class SyncManager : public Component, public IRoomUpdateListener {
 public:
  /// One value of the object.
  struct SyncGroup {
    std::string id;
    std::optional<std::string> Data;
    Ref<Component> target;
    std::string initialize_action;  ///< A property of the target that gives the value as a text.
    std::string sync_action;        ///< An operation of the target that takes that text.
  };
  /// What the object's package holds.
  struct SyncData {
    std::vector<SyncGroup> groups;
  };

  SyncData data;
  BoolEventGroup ifSyncSource;  ///< True on the client that spawned the object.
  bool initializeOnStart = true;
  std::vector<RoomType> roomTypes{RoomType::race, RoomType::standardMP};

  void Initialize();
  /// Reads the first group of that id anew, or all for an empty id, and publishes them.
  void UpdateGroup(const std::string& id);
  void UpdateAllGroups() { UpdateGroup(""); }
  /// The id of the object's package; null, with an error, when the object has no view.
  std::optional<std::string> SMId() const;

  std::vector<RoomType> ControlledTypes() const override { return roomTypes; }
  void RoomInfoUpdated(const RoomUpdatesController::Info& info, bool firstInitialization) override;

 protected:
  void OnStart() override;
};

}  // namespace zv
