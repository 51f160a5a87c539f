/*
 * Translates between a room's loose property map and typed values, in both directions. Reading
 * copies what is present into optionals and gives up on the whole room at the first value of a
 * wrong type. Writing fills the options of a new online room from the local player's profile and
 * the race chosen in the menu. The keys that both use are spelled out in each, so a renamed key
 * has to change in both.
 */
#include "gameplay/multiplayer/rooms/room_properties.hpp"

#include <utility>

#include "backend/remote_settings/remote_settings.hpp"
#include "backend/social/social_api.hpp"
#include "engine/core/text.hpp"
#include "platform/realtime/wire/password.hpp"
#include "progression/rank/ranks.hpp"

namespace zv {
namespace {

constexpr int kDefaultMaxPlayers = 10;
constexpr const char* kMaxPlayersSetting = "networking_MaxPlayersInRoom";

void ReadAs(const Value& value, std::optional<std::string>& out) {
  out = value.AsString();
}
void ReadAs(const Value& value, std::optional<bool>& out) {
  out = value.AsBool();
}
void ReadAs(const Value& value, std::optional<int>& out) {
  // The range is checked before the cast, so 3000000000 throws instead of wrapping to a negative
  // number, and Read then returns null.
  if (!value.IsInteger() || !std::in_range<int>(value.AsInteger())) throw DataError("not a 32-bit integer");
  out = static_cast<int>(value.AsInteger());
}

}  // namespace

std::optional<RoomProperties> RoomProperties::Read(const RoomListing& room) {
  // A missing key leaves its optional empty and is no error. The type of the field picks the
  // ReadAs overload, and with it the type that the property must have.
  const auto read = [&](const char* key, auto& out) {
    if (const Value* value = room.properties.Find(key)) ReadAs(*value, out);
  };
  try {
    RoomProperties properties;
    read("map", properties.map);
    read("Version", properties.version);
    read("SocialAutorized", properties.socialAutorized);
    read("Level", properties.level);
    read("RoomType", properties.roomType);
    read("DisplayName", properties.displayName);
    read(wire::kPasswordProperty, properties.password);
    read("Name", properties.name);
    read("CanConnect", properties.canConnect);
    return properties;
  } catch (const DataError&) {
    return std::nullopt;
  }
}

MatchProfile MatchProfile::OfLocalPlayer() {
  return {std::to_string(rms_Main::GetInt("mp_Version")), SocialApiMain::Authenticated(),
          RanksManager::CurrentExp()};
}

RoomOptions NewRoomOptions(const std::string& map, RoomType type) {
  const MatchProfile profile = MatchProfile::OfLocalPlayer();
  // Only a race takes the name and password entered in the menu; any other type gets a blank
  // choice, so an earlier entry can't leak into it.
  const RaceChoice race = type == RoomType::race ? RaceChoice::Current() : RaceChoice();

  RoomOptions options;
  const bool limited = rms_Main::Exist(kMaxPlayersSetting);
  options.maxPlayers =
      static_cast<std::uint8_t>(limited ? rms_Main::GetInt(kMaxPlayersSetting) : kDefaultMaxPlayers);
  options.properties = Value::Map{
      {"map", map},
      {"C0", 0},
      {"RoomGenerateTime", ToText(Realtime::ServerTime())},
      {"Version", profile.version},
      {"SocialAutorized", profile.signedIn},
      {"Level", profile.experience},
      {"RoomType", static_cast<int>(type)},
      {"DisplayName", wire::Clip(race.enteredRoomName, wire::kMaxPropertyBytes)},
      {wire::kPasswordProperty, wire::MakeLock(race.enteredRoomPassword)},
  };
  // Each key is also named for the lobby, so a property added to the map above is listed without a
  // further step.
  for (const auto& [key, value] : options.properties.AsMap()) options.lobbyProperties.push_back(key);
  return options;
}

}  // namespace zv
