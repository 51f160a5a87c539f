#include "gameplay/multiplayer/record/package_rules.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/codec.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/loot/loot_manager.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "platform/realtime/network_view.hpp"
#include "platform/realtime/peer_log.hpp"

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

/// The view of an object's package, written as the game writes it: another spelling of the same number
/// would be another package of the same object.
std::optional<int> ViewOf(std::string_view id) {
  if (!id.starts_with(kObjectPrefix)) return std::nullopt;
  const std::string_view viewText = id.substr(kObjectPrefix.size());
  const std::optional<int> view = NumberIn(viewText);
  if (!view || std::to_string(*view) != viewText) return std::nullopt;
  return view;
}

/// Whether the object of that package is one that the sender owns here.
bool OwnsObject(std::string_view id, int sender) {
  const std::optional<int> view = ViewOf(id);
  const NetworkView* known = view ? Realtime::FindView(*view) : nullptr;
  return known && known->Owner().actor == sender;
}

/// The state that a pick-up of the package's own id, a container of this map, is left in when the sender
/// empties it in its own name: what the receiver knew of it, emptied by the sender, of an amount that the
/// container holds. Only a full container within reach of the sender's runner is emptied. Filling one,
/// emptying it for another, or changing anything else of it is the master's.
std::optional<std::string> EmptiedBy(const RoomUpdatesController::InfoPackage* known, std::string_view id,
                                     std::string_view json, int sender, Refusals& refusals) {
  std::optional<ItemInfo> sent;
  try {
    const Value state = ParseJson(json);
    if (!state.IsMap()) return refusals.NotTheirs(id, sender);
    const Value* number = state.Find("id");
    const Value* active = state.Find("isActive");
    const Value* collector = state.Find("collectedUserId");
    const Value* amount = state.Find("collectedAmmount");
    const bool emptied = number && number->IsInteger() &&
                         id == fmt::format("{}{}", kPickUpPrefix, number->AsInteger()) && active &&
                         active->IsBool() && !active->AsBool() && collector && collector->IsInteger() &&
                         collector->AsInteger() == sender && (!amount || amount->IsInteger());
    if (!emptied) return refusals.NotTheirs(id, sender);
    sent = ItemInfo{.id = static_cast<int>(number->AsInteger()),
                    .collectedAmmount = amount ? static_cast<int>(amount->AsInteger()) : 0};
    if (sent->id != number->AsInteger()) return refusals.NotTheirs(id, sender);
  } catch (const DataError&) {
    return refusals.NotTheirs(id, sender);
  }
  const LootItem* container = LootManager::Container(sent->id);
  if (!container) return refusals.NotTheirs(id, sender);
  // What the master wrote there may be anything; then the container's own state is what is known.
  std::optional<ItemInfo> knownState;
  try {
    if (known) knownState = FromValue<ItemInfo>(ParseJson(known->value));
  } catch (const DataError&) {
  }
  ItemInfo state = knownState && knownState->id == sent->id ? *knownState : container->State();
  // This game's own collection has emptied the container already. Another's can be only of a full one:
  // both the collector and the master tell of a collection, and the word that comes second changes nothing,
  // no fault of anyone's. Nor can a runner take what it was never near.
  if (sender != Realtime::LocalPlayer().actor) {
    if (!state.isActive) return std::nullopt;
    if (refusals.ShowedOutOfReach() || !container->WithinReachOf(sender))
      return refusals.OutOfReach(id, sender);
  }
  state.isActive = false;
  state.collectedUserId = sender;
  state.collectedAmmount =
      std::clamp(sent->collectedAmmount, state.ammountMin, std::max(state.ammountMin, state.ammountMax));
  return JsonManager::ToJson(state);
}

}  // namespace

/// The sender as the room knows it: the name its lines go under. What the record says is the master's word,
/// taken only when the room is gone, for this game's own lines.
UserInfo Publisher(int sender) {
  if (const std::string* nick = MultiplierMainManager::NickOf(sender)) return {sender, *nick};
  return RoomUpdatesController::TryGetUserInfo(sender).value_or(UserInfo{sender, {}});
}

std::nullopt_t Refusals::NotTheirs(std::string_view id, int sender) {
  return Add(
      fmt::format("<RoomUpdatesController> Ignored \"{}\" from player {}, who may not change it", id, sender),
      false);
}

std::nullopt_t Refusals::OutOfReach(std::string_view id, int sender) {
  outOfReach_ = true;
  return NotTheirs(id, sender);
}

std::nullopt_t Refusals::Refuse(std::string reason) {
  return Add(std::move(reason), true);
}

std::nullopt_t Refusals::Add(std::string reason, bool error) {
  if (count_++ == 0) first_ = std::move(reason);
  error_ |= error;
  return std::nullopt;
}

void Refusals::Log(int sender) const {
  if (count_ == 0 || !PeerLog::Allows(sender)) return;
  const std::string text =
      count_ == 1 ? first_ : fmt::format("{}; {} packages of that call were refused", first_, count_);
  error_ ? Debugger::Error(text) : Debugger::Warning(text);
}

bool IsObjectOf(std::string_view id, int actor) {
  const std::optional<int> view = ViewOf(id);
  return view && wire::OwnerOfView(*view) == actor;
}

std::optional<std::string> AdmittedValue(const RoomUpdatesController::InfoPackage* known,
                                         const RoomUpdatesController::InfoPackage& package, int sender,
                                         Refusals& refusals) {
  const bool fromMaster = sender == Realtime::MasterPlayer().actor;
  const std::string_view id = package.id;
  if (id == ChatingManager::kPackage)
    return ChatingManager::AppendOwn(known ? known->value : "", package.value, Publisher(sender));
  if (fromMaster) return package.value;
  if (package.value.size() > kMostMemberPackageBytes) {
    return refusals.Refuse(fmt::format(
        "<RoomUpdatesController> Refused \"{}\" from player {}: it takes {} bytes, more than the {} that a "
        "player's package may",
        id, sender, package.value.size(), kMostMemberPackageBytes));
  }
  if (id.starts_with(kObjectPrefix))
    return OwnsObject(id, sender) ? std::optional(package.value) : refusals.NotTheirs(id, sender);
  if (id.starts_with(kPickUpPrefix)) return EmptiedBy(known, id, package.value, sender, refusals);
  // Any other package is the master's, so that nobody fills the record with what no part of the game reads.
  return refusals.NotTheirs(id, sender);
}

}  // namespace zv
