#include "gameplay/multiplayer/record/package_rules.hpp"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/codec.hpp"
#include "engine/core/text.hpp"
#include "foundation/log/debugger.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "platform/realtime/network_view.hpp"

namespace zv {
namespace {

constexpr std::string_view kHistory = "MessagesStorage";
constexpr std::string_view kObjectPrefix = "SyncManager_";
constexpr std::string_view kPickUp = "LootItem";

/// The owner of the networked object whose view has that number; the scene's objects are the master's.
int OwnerOf(std::string_view viewText) {
  int view = 0;
  const auto [end, error] = std::from_chars(viewText.data(), viewText.data() + viewText.size(), view);
  if (error != std::errc() || end != viewText.data() + viewText.size() || view <= 0) return -1;
  if (const NetworkView* known = Realtime::FindView(view)) return known->Owner().actor;
  const int owner = wire::OwnerOfView(view);
  return owner == 0 ? Realtime::MasterPlayer().actor : owner;
}

/// A pick-up that another player emptied; filling one is the master's.
bool EmptiesAPickUp(std::string_view json) {
  try {
    const Value state = ParseJson(json);
    const Value* active = state.IsMap() ? state.Find("isActive") : nullptr;
    return active && active->IsBool() && !active->AsBool();
  } catch (const DataError&) {
    return false;
  }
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
  if (package.id == kHistory)
    return ChatingManager::AppendOwn(known ? known->value : "", package.value, sender);
  if (package.id.starts_with(kObjectPrefix)) {
    const int owner = OwnerOf(std::string_view(package.id).substr(kObjectPrefix.size()));
    return fromMaster || sender == owner ? std::optional(package.value) : Refused(package.id, sender);
  }
  if (Contains(package.id, kPickUp) && !fromMaster && !EmptiesAPickUp(package.value)) {
    return Refused(package.id, sender);
  }
  return package.value;
}

}  // namespace zv
