#include "gameplay/multiplayer/record/room_record.hpp"

#include <functional>

#include <fmt/format.h>

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "gameplay/multiplayer/record/package_rules.hpp"
#include "gameplay/multiplayer/record/received_json.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "platform/realtime/peer_log.hpp"

namespace zv {

ZV_DESCRIBE(RoomUpdatesController::InfoPackage) {
  ZV_FIELDS(id, value, updateCode);
}

ZV_DESCRIBE(RoomUpdatesController::Info) {
  ZV_FIELDS(currentUpdateCode, users, packages);
}

ZV_DESCRIBE(RoomUpdatesController::PackageGroup) {
  ZV_FIELDS(packages);
}

ZV_DESCRIBE(RoomUpdatesController, Component) {
  ZV_REMOTE_CALLS(RoomInfoChanged, RoomUserDeleted, RoomPackagesUpdated);
}

namespace {

using Package = RoomUpdatesController::InfoPackage;

/// The master sends the whole record in one call, which the relay takes only up to its limit. What is
/// left is for the call's own header and for members yet to come.
constexpr std::size_t kMostRecordBytes = wire::kMaxRequestBytes - 32 * 1024;
/// Every joiner is owed the whole record, out of the master's own allowance at the relay. Those who come
/// within this long of the last send share the next one, so that connections that come and go as fast as
/// they can cost the master no more than a record a second.
constexpr double kRecordSendSeconds = 1;

bool AcceptsFromMaster(std::string_view call) {
  if (!MultiplierMainManager::RecieveRpcAllowed()) return false;
  if (Realtime::SentByMaster()) return true;
  const int sender = Realtime::Sender().actor;
  if (PeerLog::Allows(sender)) {
    Debugger::Warning(
        fmt::format("<RoomUpdatesController> [{}] Ignored: player {} is not the master", call, sender));
  }
  return false;
}

template <class T>
std::size_t JsonBytes(const T& data) {
  return JsonManager::ToJson(data).size();
}

/// Replaces the package of that id, or appends it.
void Store(std::vector<Package>& packages, Package package) {
  const auto known = std::ranges::find(packages, package.id, &Package::id);
  (known == packages.end() ? packages.emplace_back() : *known) = std::move(package);
}

}  // namespace

// Outside a call the record is the game's own, which is logged in full.
void LogMalformedRecord(std::string_view what, const DataError& error) {
  if (PeerLog::Allows(Realtime::Sender().actor))
    Debugger::Error(fmt::format("Ignored a malformed \"{}\" from another player: {}", what, error.what()));
}

const Package* RoomUpdatesController::Info::Find(std::string_view id) const {
  const auto found = std::ranges::find(packages, id, &Package::id);
  return found == packages.end() ? nullptr : &*found;
}

RoomUpdatesController* RoomUpdatesController::Instance() {
  return FindInstance<RoomUpdatesController>();
}

const RoomUpdatesController::Info* RoomUpdatesController::Data() {
  const RoomUpdatesController* self = Instance();
  return self && self->data_ ? &*self->data_ : nullptr;
}

void RoomUpdatesController::SetData(std::optional<Info> data) {
  if (RoomUpdatesController* self = Instance()) {
    self->data_ = std::move(data);
    self->recordBytes_.reset();
  }
}

void RoomUpdatesController::RegisterListener(Ref<IRoomUpdateListener> listener) {
  RoomUpdatesController* self = Instance();
  if (!self) return;
  std::erase_if(self->listeners_, [&](const auto& entry) {
    return !entry->listener || entry->listener.Get() == listener.Get();
  });
  const auto entry = std::make_shared<Listenerinfo>(Listenerinfo{listener});
  self->listeners_.push_back(entry);
  self->Call(*entry);
}

void RoomUpdatesController::UpdatePackage(InfoPackage package, Ref<IRoomUpdateListener> listener) {
  UpdatePackages({std::move(package)}, listener);
}

void RoomUpdatesController::UpdatePackages(std::vector<InfoPackage> packages,
                                           Ref<IRoomUpdateListener> listener) {
  RoomUpdatesController* self = Instance();
  if (!self) return;
  const auto isListener = [&](const auto& entry) { return entry->listener.Get() == listener.Get(); };
  if (listener && std::ranges::none_of(self->listeners_, isListener)) RegisterListener(listener);
  if (self->data_) return self->Publish({std::move(packages)});
  for (InfoPackage& package : packages) Store(self->packagesQueue_.packages, std::move(package));
}

int RoomUpdatesController::TryGetUserId(const Object* target) {
  const NetworkView* view = target ? target->Get<NetworkView>() : nullptr;
  return view ? view->Owner().actor : -1;
}

std::optional<UserInfo> RoomUpdatesController::TryGetUserInfo(int id) {
  const Info* info = Data();
  if (!info) return std::nullopt;
  const auto found = std::ranges::find(info->users, id, &UserInfo::id);
  return found == info->users.end() ? std::nullopt : std::optional(*found);
}

void RoomUpdatesController::OnCreate() {
  MultiplierMainManager::RegisterListener(this);
}

std::vector<RoomType> RoomUpdatesController::ControlledTypes() const {
  return {RoomType::race, RoomType::standardMP, RoomType::offline};
}

void RoomUpdatesController::SetJoinSucceed(bool value) {
  joinSucceed_ = value;
  if (MultiplierMainManager::CurrentRoomPlayers() == 1) StartRecord();
}

void RoomUpdatesController::StartRecord() {
  data_ = decltype(data_)::value_type{};
  recordBytes_.reset();
  for (const RoomPlayer& player : Realtime::Room()->players)
    data_->users.push_back({player.actor, player.nick});
  CallListeners();
  if (!packagesQueue_.packages.empty()) Publish(std::exchange(packagesQueue_, {}));
}

void RoomUpdatesController::MSPlayerConnectionChanged(const UserInfo& user, bool connected) {
  if (!MultiplierMainManager::IsMaster()) {
    // A record can list a newcomer before this game has heard of it; it has no name until then.
    if (!connected || !data_) return;
    MultiplierMainManager::TakeRoomNames(data_->users, data_->users);
    recordBytes_.reset();
    return;
  }
  if (!data_) {
    // The old master went before it had sent the record, and nobody else is going to.
    StartRecord();
    return OweRecordToOthers();
  }
  if (!connected) {
    RemoveUser(user.id);
    return MultiplierMainManager::SendRPC(object, "RoomUserDeleted", RpcTarget::others, {user.id});
  }
  data_->users.push_back(user);
  recordBytes_.reset();
  CallListeners();
  OweRecord(user.id);
}

// After a failover, those who came in while the old master hung have had the record from nobody.
void RoomUpdatesController::OnFrame() {
  if (!joinSucceed_ || !Realtime::InRoom() || Realtime::OfflineMode() || !MultiplierMainManager::IsMaster()) {
    return recordOwedTo_.clear();
  }
  if (!data_) {
    StartRecord();
    OweRecordToOthers();
  } else if (TakeRoomPlayers()) {
    CallListeners();
  }
  SendOwedRecord();
}

/// Makes the members those of the room; true when they differ. Whoever has to hear of it is owed the record.
bool RoomUpdatesController::TakeRoomPlayers() {
  const auto& players = Realtime::Room()->players;
  const auto inRoom = [&](const UserInfo& user) { return Realtime::Room()->Find(user.id) != nullptr; };
  for (const UserInfo& user : data_->users) {
    if (!inRoom(user)) DropObjectsOf(user.id);
  }
  const bool dropped = std::erase_if(data_->users, std::not_fn(inRoom)) > 0;
  if (dropped) OweRecordToOthers();
  bool changed = dropped;
  for (const RoomPlayer& player : players) {
    if (std::ranges::find(data_->users, player.actor, &UserInfo::id) != data_->users.end()) continue;
    data_->users.push_back({player.actor, player.nick});
    OweRecord(player.actor);
    changed = true;
  }
  if (changed) recordBytes_.reset();
  return changed;
}

void RoomUpdatesController::OweRecord(int actor) {
  if (actor != Realtime::LocalPlayer().actor &&
      std::ranges::find(recordOwedTo_, actor) == recordOwedTo_.end())
    recordOwedTo_.push_back(actor);
}

void RoomUpdatesController::OweRecordToOthers() {
  for (const RoomPlayer& player : Realtime::Room()->players) OweRecord(player.actor);
}

// Those who have gone again by the time of the send get nothing, and a send goes to all the others, so
// that the members hear of the newcomers too.
void RoomUpdatesController::SendOwedRecord() {
  std::erase_if(recordOwedTo_, [](int actor) { return !Realtime::Room()->Find(actor); });
  const double now = app().time.unscaledNow;
  if (recordOwedTo_.empty() || (recordSentAt_ && now - *recordSentAt_ < kRecordSendSeconds)) return;
  recordOwedTo_.clear();
  recordSentAt_ = now;
  MultiplierMainManager::SendRPC(object, "RoomInfoChanged", RpcTarget::others, {JsonManager::ToJson(*data_)});
}

void RoomUpdatesController::RoomInfoChanged(const std::string& json) {
  if (!AcceptsFromMaster("RoomInfoChanged")) return;
  auto info = ReadReceived<Info>("RoomInfoChanged", json);
  if (!info) return;
  MultiplierMainManager::TakeRoomNames(info->users, data_ ? data_->users : std::vector<UserInfo>());
  if (data_) {
    TakeRecord(std::move(*info));
  } else {
    ChatingManager::TakeRoomNames(*info);
    data_ = std::move(info);
  }
  recordBytes_.reset();
  Publish(std::exchange(packagesQueue_, {}));
}

// The master's record replaces this one, all but the chat: a member keeps every line it has, none at all
// before the first, and takes from the master's history what it would take from any package of the
// master's, its own new lines. The lines of others that the master has and this member lacks are no forgery
// here, only left out. A package that comes as this client has it keeps its stamp, so that the listeners
// hear only of what differs.
void RoomUpdatesController::TakeRecord(Info received) {
  const Package* ownHistory = data_->Find(ChatingManager::kPackage);
  if (ownHistory && !received.Find(ChatingManager::kPackage)) received.packages.push_back(*ownHistory);
  for (Package& package : received.packages) {
    const Package* own = data_->Find(package.id);
    if (package.id == ChatingManager::kPackage) {
      const std::string known = own ? own->value : JsonManager::ToJson(ChatingManager::MessagesStorage());
      package.value =
          ChatingManager::AppendOwn(known, package.value, Publisher(Realtime::MasterPlayer().actor),
                                    ChatingManager::Others::leftOut)
              .value_or(known);
    }
    package.updateCode = own && own->value == package.value ? own->updateCode : data_->currentUpdateCode;
  }
  data_->users = std::move(received.users);
  data_->packages = std::move(received.packages);
}

void RoomUpdatesController::RoomUserDeleted(int id) {
  if (AcceptsFromMaster("RoomUserDeleted") && data_) RemoveUser(id);
}

void RoomUpdatesController::RoomPackagesUpdated(const std::string& json) {
  if (!MultiplierMainManager::RecieveRpcAllowed() || !data_) return;
  if (const auto group = ReadReceived<PackageGroup>("RoomPackagesUpdated", json))
    Apply(Admitted(*group, Realtime::Sender().actor));
}

void RoomUpdatesController::Publish(PackageGroup published) {
  PackageGroup group = Admitted(published, Realtime::LocalPlayer().actor);
  for (InfoPackage& package : group.packages) package.updateCode = data_->currentUpdateCode;
  // Sent first, so that what a listener publishes in answer reaches the others in the order it has here.
  MultiplierMainManager::SendRPC(object, "RoomPackagesUpdated", RpcTarget::others,
                                 {JsonManager::ToJson(group)});
  Apply(group);
}

RoomUpdatesController::PackageGroup RoomUpdatesController::Admitted(const PackageGroup& group,
                                                                    int sender) const {
  PackageGroup admitted;
  Refusals refusals;
  std::size_t size = RecordBytes();
  const bool fromMaster = sender == Realtime::MasterPlayer().actor;
  std::size_t objectBytes = 0;
  for (const InfoPackage& package : data_->packages) {
    if (!fromMaster && IsObjectOf(package.id, sender)) objectBytes += package.value.size();
  }
  for (const InfoPackage& package : group.packages) {
    const InfoPackage* earlier = nullptr;
    for (const InfoPackage& taken : admitted.packages) earlier = taken.id == package.id ? &taken : earlier;
    // Each package of a member's group could bring its own share of new chat lines, or of anything else.
    if (earlier && !fromMaster) {
      refusals.NotTheirs(package.id, sender);
      continue;
    }
    const InfoPackage* known = earlier ? earlier : data_->Find(package.id);
    auto value = AdmittedValue(known, package, sender, refusals);
    if (!value) continue;
    InfoPackage kept{package.id, std::move(*value), data_->currentUpdateCode};
    if (!fromMaster && IsObjectOf(kept.id, sender)) {
      // Packages of objects that have gone stay, so they count too.
      const std::size_t objects = objectBytes + kept.value.size() - (known ? known->value.size() : 0);
      if (objects > kMostMemberObjectBytes) {
        refusals.Refuse(fmt::format(
            "<RoomUpdatesController> Refused \"{}\" from player {}: its objects would take {} bytes of the "
            "room's record, more than the {} that a player's objects may",
            kept.id, sender, objects, kMostMemberObjectBytes));
        continue;
      }
      objectBytes = objects;
    }
    // A comma's worth stays unaccounted for a new package; the margin holds it.
    const std::size_t grown =
        size + JsonManager::ToJson(kept).size() - (known ? JsonManager::ToJson(*known).size() : 0);
    if (grown > kMostRecordBytes) {
      refusals.Refuse(
          fmt::format("<RoomUpdatesController> Refused \"{}\" from player {}: the room's record "
                      "would take {} bytes, more than the {} that a joiner can be sent",
                      package.id, sender, grown, kMostRecordBytes));
      continue;
    }
    size = grown;
    admitted.packages.push_back(std::move(kept));
  }
  refusals.Log(sender);
  return admitted;
}

void RoomUpdatesController::Apply(const PackageGroup& group) {
  for (const InfoPackage& package : group.packages)
    Keep({package.id, package.value, data_->currentUpdateCode});
  CallListeners();
  if (!data_) return;
  // The counter may have come from another player, at any value.
  const int counter = static_cast<int>(static_cast<unsigned>(data_->currentUpdateCode) + 1);
  if (recordBytes_) *recordBytes_ = *recordBytes_ + JsonBytes(counter) - JsonBytes(data_->currentUpdateCode);
  data_->currentUpdateCode = counter;
}

void RoomUpdatesController::Keep(InfoPackage package) {
  if (recordBytes_) {
    const InfoPackage* known = data_->Find(package.id);
    // A package after the first comes with a comma.
    const bool comma = !known && !data_->packages.empty();
    *recordBytes_ = *recordBytes_ + JsonBytes(package) + comma - (known ? JsonBytes(*known) : 0);
  }
  Store(data_->packages, std::move(package));
}

std::size_t RoomUpdatesController::RecordBytes() const {
  if (!recordBytes_) recordBytes_ = JsonBytes(*data_);
  return *recordBytes_;
}

void RoomUpdatesController::RemoveUser(int id) {
  std::erase_if(data_->users, [&](const UserInfo& user) { return user.id == id; });
  recordBytes_.reset();
  DropObjectsOf(id);
  CallListeners();
}

// The objects of one who has left are gone, and a player who comes back is another actor with a share of
// its own, so what they kept would only fill the record.
void RoomUpdatesController::DropObjectsOf(int actor) {
  std::erase_if(data_->packages, [&](const InfoPackage& package) { return IsObjectOf(package.id, actor); });
  recordBytes_.reset();
}

void RoomUpdatesController::CallListeners() {
  std::erase_if(listeners_, [](const auto& entry) { return !entry->listener; });
  for (const auto& entry : std::vector(listeners_)) Call(*entry);
}

void RoomUpdatesController::Call(Listenerinfo& entry) {
  if (!data_ || !entry.listener) return;
  if (!MultiplierMainManager::CurrentModeIsOneOf(entry.listener->ControlledTypes())) return;
  Guarded("RoomUpdatesController",
          [&] { entry.listener->RoomInfoUpdated(*data_, std::exchange(entry.firstInit, false)); });
}

}  // namespace zv
