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

/// Honest packages of the game's own weigh a few hundred bytes; a player who is not the master gets
/// no more than this for one, so that nobody fills the record that every joiner is sent.
constexpr std::size_t kMostMemberPackageBytes = 4 * 1024;

/// Whether the networked object whose view has that number is one that the sender owns here.
bool OwnsView(std::string_view viewText, int sender) {
  const NetworkView* known = Realtime::FindView(NumberIn(viewText).value_or(0));
  return known && known->Owner().actor == sender;
}

/// A pick-up, of the package's own id, that the sender emptied in its own name; filling one, or emptying
/// it for another, is the master's.
bool EmptiedBy(std::string_view id, std::string_view json, int sender) {
  try {
    const Value state = ParseJson(json);
    if (!state.IsMap()) return false;
    const Value* number = state.Find("id");
    const Value* active = state.Find("isActive");
    const Value* collector = state.Find("collectedUserId");
    return number && number->IsInteger() && id == fmt::format("{}{}", kPickUpPrefix, number->AsInteger()) &&
           active && active->IsBool() && !active->AsBool() && collector && collector->IsInteger() &&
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
  if (fromMaster) return package.value;
  if (package.value.size() > kMostMemberPackageBytes) {
    Debugger::Error(fmt::format(
        "<RoomUpdatesController> Refused \"{}\" from player {}: it takes {} bytes, more than the {} that a "
        "player's package may",
        id, sender, package.value.size(), kMostMemberPackageBytes));
    return std::nullopt;
  }
  if (id.starts_with(kObjectPrefix))
    return OwnsView(id.substr(kObjectPrefix.size()), sender) ? std::optional(package.value)
                                                             : Refused(id, sender);
  // Any other package is the master's, so that nobody fills the record with what no part of the game reads.
  const bool pickUp = id.starts_with(kPickUpPrefix) && EmptiedBy(id, package.value, sender);
  return pickUp ? std::optional(package.value) : Refused(id, sender);
}

}  // namespace zv
