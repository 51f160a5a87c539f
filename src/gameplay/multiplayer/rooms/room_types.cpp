/*
 * Describes the room types to the engine, and answers small questions about members, race rooms
 * and the menu's choice through the realtime client, the password code and the shared state.
 */
#include "gameplay/multiplayer/rooms/room_types.hpp"

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "platform/realtime/realtime.hpp"
#include "platform/realtime/wire/password.hpp"

namespace zv {

ZV_ENUM(RoomType, standardMP, race, offline);

ZV_DESCRIBE(UserInfo) {
  ZV_FIELDS(id, name);
}

bool MultiplayerExtensions::IsLocal(const UserInfo& user) {
  return user.id == Realtime::LocalPlayer().actor;
}

bool RaceRoomInfo::PasswordMatches(std::string_view typed) const {
  return wire::PasswordMatches(password, typed);
}

RaceChoice& RaceChoice::Current() {
  return state<RaceChoice>();
}

}  // namespace zv
