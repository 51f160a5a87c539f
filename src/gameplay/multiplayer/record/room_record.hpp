#pragma once

#include <optional>

#include "engine/scene/component.hpp"
#include "gameplay/multiplayer/rooms/room_types.hpp"

namespace zv {

class IRoomUpdateListener;

/// Keeps this client's copy of the record that a room shares: its members, and packages of text that
/// players publish. It sits beside a scene view. Of the packages that a player may change, the last
/// writer wins; the record never grows larger than the master can send to a joiner.
class RoomUpdatesController : public Component, public IMultiplierListener {
 public:
  /// One keyed text of the record.
  struct InfoPackage {
    std::string id;
    std::string value;
    int updateCode = 0;  ///< Equals the record's counter during the listener calls for its own change.
  };
  /// The shared record.
  struct Info {
    int currentUpdateCode = 0;
    std::vector<UserInfo> users;
    std::vector<InfoPackage> packages;

    const InfoPackage* Find(std::string_view id) const;
  };
  /// Packages that travel together.
  struct PackageGroup {
    std::vector<InfoPackage> packages;
  };

  static RoomUpdatesController* Instance();
  /// Null before the room's first record, and without a controller in the scene.
  static const Info* Data();
  static void SetData(std::optional<Info> data);

  /// When there is a record, the listener is called with it at once.
  static void RegisterListener(Ref<IRoomUpdateListener> listener);
  /// Before the first record, packages wait for it. A listener that isn't registered yet is registered.
  static void UpdatePackage(InfoPackage package, Ref<IRoomUpdateListener> listener = nullptr);
  static void UpdatePackages(std::vector<InfoPackage> packages, Ref<IRoomUpdateListener> listener = nullptr);

  /// The actor number of the object's owner, or -1.
  static int TryGetUserId(const Object* target);
  static std::optional<UserInfo> TryGetUserInfo(int id);

  std::vector<RoomType> ControlledTypes() const override;
  bool JoinSucceed() const override { return joinSucceed_; }
  void SetJoinSucceed(bool value) override;
  void MSPlayerConnectionChanged(const UserInfo& user, bool connected) override;

  // Remote calls. The first two count only from the master.
  void RoomInfoChanged(const std::string& json);
  void RoomUserDeleted(int id);
  void RoomPackagesUpdated(const std::string& json);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  struct Listenerinfo {
    Ref<IRoomUpdateListener> listener;
    bool firstInit = true;
  };

  void StartRecord();
  /// The record is due to that player, who came in or must hear of a change of the members.
  void OweRecord(int actor);
  void OweRecordToOthers();
  /// One send for all to whom the record is owed and who are still here, at most once a second.
  void SendOwedRecord();
  bool TakeRoomPlayers();
  void TakeRecord(Info received);
  void Publish(PackageGroup group);
  /// What of the group the sender may change, and what fits.
  PackageGroup Admitted(const PackageGroup& group, int sender) const;
  void Apply(const PackageGroup& group);
  /// Stores the package in the record, and keeps the record's size.
  void Keep(InfoPackage package);
  /// The record's size as JSON, which a joiner must be able to be sent.
  std::size_t RecordBytes() const;
  void RemoveUser(int id);
  void DropObjectsOf(int actor);
  void CallListeners();
  void Call(Listenerinfo& entry);

  std::optional<Info> data_;
  /// Writing a large record takes a while, and any member may change a package many times a second, so
  /// the size is kept as packages change. It is counted anew after any other change.
  mutable std::optional<std::size_t> recordBytes_;
  std::vector<std::shared_ptr<Listenerinfo>> listeners_;
  PackageGroup packagesQueue_;
  bool joinSucceed_ = false;
  std::vector<int> recordOwedTo_;
  std::optional<double> recordSentAt_;  ///< In unscaled game time.
};

/// Hears of every change to the room's shared record. The implementer is a component.
class IRoomUpdateListener {
 public:
  virtual ~IRoomUpdateListener() = default;
  /// The room types in which it wants to be called.
  virtual std::vector<RoomType> ControlledTypes() const = 0;
  virtual void RoomInfoUpdated(const RoomUpdatesController::Info& info, bool firstInitialization) = 0;
};

}  // namespace zv
