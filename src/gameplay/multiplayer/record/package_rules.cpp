#include "gameplay/multiplayer/record/package_rules.hpp"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/codec.hpp"
#include "foundation/log/debugger.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "platform/realtime/network_view.hpp"

namespace zv {
namespace {

constexpr std::string_view kObjectPrefix = "SyncManager_";
constexpr std::string_view kPickUpPrefix = "LootItem_";

std::optional<int> NumberIn(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

/// The owner of the networked object whose view has that number; the scene's objects are the master's.
int OwnerOf(std::string_view viewText) {
  const int view = NumberIn(viewText).value_or(0);
  if (view <= 0) return -1;
  if (const NetworkView* known = Realtime::FindView(view)) return known->Owner().actor;
  const int owner = wire::OwnerOfView(view);
  return owner == 0 ? Realtime::MasterPlayer().actor : owner;
}

/// A pick-up that the sender emptied in its own name; filling one, or emptying it for another, is the
/// master's.
bool EmptiedBy(std::string_view json, int sender) {
  try {
    const Value state = ParseJson(json);
    if (!state.IsMap()) return false;
    const Value* active = state.Find("isActive");
    const Value* collector = state.Find("collectedUserId");
    return active && active->IsBool() && !active->AsBool() && collector && collector->IsInteger() &&
           collector->AsInteger() == sender;
  } catch (const DataError&) {
    return false;
  }
}

/// The sender as the room knows it: the name its lines go under.
UserInfo Publisher(int sender) {
  if (auto member = RoomUpdatesController::TryGetUserInfo(sender)) return *member;
  const RoomPlayer* player = Realtime::Room() ? Realtime::Room()->Find(sender) : nullptr;
  return {sender, player ? player->nick : std::string()};
}

std::optional<std::string> Refused(std::string_view id, int sender) {
  Debugger::Warning(fmt::format(
      "<RoomUpdatesController> Ignored \"{}\" from player {}, who may not change it", id, sender));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> AdmittedValue(const RoomUpdatesController::InfoPackage* known,
                                         const RoomUpdatesController::InfoPackage& package, int sender) {
  const bool fromMaster = sender == Realtime::MasterPlayer().actor;
  const std::string_view id = package.id;
  if (id == ChatingManager::kPackage)
    return ChatingManager::AppendOwn(known ? known->value : "", package.value, Publisher(sender));
  if (id.starts_with(kObjectPrefix)) {
    const int owner = OwnerOf(id.substr(kObjectPrefix.size()));
    return fromMaster || sender == owner ? std::optional(package.value) : Refused(id, sender);
  }
  if (fromMaster) return package.value;
  // Any other package is the master's, so that nobody fills the record with what no part of the game reads.
  const bool pickUp = id.starts_with(kPickUpPrefix) && NumberIn(id.substr(kPickUpPrefix.size()));
  return pickUp && EmptiedBy(package.value, sender) ? std::optional(package.value) : Refused(id, sender);
}

}  // namespace zv
