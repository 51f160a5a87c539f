/*
 * Chooses a room for a run from the lobby's cached list, or answers that a new one is to be made.
 * GetRoom records the search in shared state, filters and rates the listed rooms, and picks one of
 * those left at random. Whether a rating rules a room out is decided by the loaded parameters, not
 * by the rating itself. After a check join, RoomFinded reads the same shared state to finish the
 * search or to run it again.
 */
#include "gameplay/multiplayer/rooms/matchmaking.hpp"

#include <fmt/format.h>

#include "backend/remote_settings/remote_settings.hpp"
#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "gameplay/multiplayer/rooms/room_manager_state.hpp"
#include "platform/sign_in/social_platform.hpp"

namespace zv {

ZV_ENUM(RoomCheckCode, Success, NoPlayers, IsFull, DifferentVersion, NoVersionInfo, DifferentAuthorizedState,
        SoloPlayerRoom, NotAvailableRoomLevel);

ZV_DESCRIBE(mm_Parameters) {
  ZV_FIELDS(LevelSpread, SoloPlayMaxLvl, joinRoomIgnoreCodes, displayRoomIgnoreCodes);
}

namespace {

constexpr const char* kReportSetting = "logging_MatchMaking_NoRoomsLog";
constexpr const char* kAbsent = "NotContains";

struct LoadedParameters {
  mm_Parameters values;

  // Without the asset both ignore lists are empty, so no code keeps a room from being joined or
  // shown.
  LoadedParameters() {
    if (const auto asset = Resources::Load<mm_Parameters>("MatchMakingParametersAsset")) values = *asset;
  }
};

bool IsCandidate(const RoomListing& room, const mm_Main::FindingProcessDataCass& search) {
  const auto properties = RoomProperties::Read(room);
  if (!properties || std::ranges::count(search.ExceptionsList, room.name, &RoomListing::name) > 0)
    return false;
  // A room that doesn't state its type passes as one of the wanted type.
  if (properties->roomType.value_or(search.roomType) != search.roomType) return false;
  if (!search.id.empty() && room.name != search.id) return false;
  const RoomCheckCode code = mm_Main::CheckRoomForConnect(room);
  if (std::ranges::count(mm_Main::Parameters().joinRoomIgnoreCodes, code) > 0) {
    LogTheList(fmt::format("[mm_Main] <GetRoom> Check Room {} ReturnCode: {}", room.name, EnumName(code)));
    return false;
  }
  // A room without a map fits only a search for any map.
  return search.TargetMap.empty() || properties->map == search.TargetMap;
}

std::optional<RoomListing> PickRoom(const mm_Main::FindingProcessDataCass& search, int experience) {
  std::vector<RoomListing> candidates;
  for (const auto& [name, room] : MultiplierMainManager::RoomsArray()) {
    if (IsCandidate(room, search)) candidates.push_back(room);
  }
  Debugger::Log(fmt::format("[mm_Main] <GetRoom> Count Available Rooms: {}", candidates.size()));
  // An absent setting counts as on. The report is an extra: if it throws, the search still has to
  // answer.
  if (!rms_Main::Exist(kReportSetting) || rms_Main::GetBool(kReportSetting)) {
    try {
      mm_Main::NoSelectRoomLog(candidates, experience, search.TargetMap);
    } catch (const std::exception& error) {
      am_Stratum::Error("mm_Main.GetRoom:137", error.what());
    }
  }
  if (candidates.empty()) return std::nullopt;
  return candidates[app().Rng().Range(0, static_cast<int>(candidates.size()))];
}

// With a SoloPlayMaxLvl of 3 and a player at 6, a room of level 5 reads "6/5" and one of level 3
// reads "SoloPlay (3)".
std::string DescribeLevel(std::optional<int> level, int playerLevel) {
  if (!level) return kAbsent;
  if (*level > mm_Main::Parameters().SoloPlayMaxLvl) return fmt::format("{}/{}", playerLevel, *level);
  return fmt::format("SoloPlay ({})", *level);
}

std::string ReportLine(const RoomListing& room, int playerLevel, const std::string& map) {
  // Unreadable properties become empty ones, so the room still gets its line in the report.
  const RoomProperties has = RoomProperties::Read(room).value_or(RoomProperties());
  const auto versus = [](const std::string& ours, const auto& theirs) -> std::string {
    return theirs ? ours + "/" + ToText(std::any(*theirs)) : kAbsent;
  };
  return fmt::format(
      "{} [ConnectedPrev:{}; VersionCompare:{}; Map: {}; CanConnect: {}; SocialAutorized: {}; RoomLevel: {}; "
      "PlayersCount: {}/{}] \n",
      has.name.value_or(kAbsent), has.name ? "Yes" : "No",
      versus(MatchProfile::OfLocalPlayer().version, has.version), versus(map, has.map),
      has.canConnect ? ToText(std::any(*has.canConnect)) : kAbsent,
      versus(ToText(std::any(service<SocialPlatform>().Authenticated())), has.socialAutorized),
      DescribeLevel(has.level, playerLevel), room.players, room.maxPlayers);
}

}  // namespace

// The order of the tests matters, as only the first failure is told. With a spread of 2, a solo
// limit of 3 and a player at 6, level 3 gives SoloPlayerRoom before the gap is looked at, level 4
// gives Success and level 9 gives NotAvailableRoomLevel.
RoomCheckCode RateRoom(const RoomListing& room, const RoomProperties& properties, const MatchProfile& player,
                       const mm_Parameters& parameters) {
  using enum RoomCheckCode;
  if (room.players == 0) return NoPlayers;
  // A maxPlayers of 0 means no limit.
  if (room.maxPlayers > 0 && room.players >= room.maxPlayers) return IsFull;
  if (!properties.version) return NoVersionInfo;
  if (properties.version != player.version) return DifferentVersion;
  // A missing flag counts as agreement, unlike a missing version, which has its own code.
  if (properties.socialAutorized.value_or(player.signedIn) != player.signedIn)
    return DifferentAuthorizedState;
  if (!properties.level) return Success;
  if (*properties.level <= parameters.SoloPlayMaxLvl) return SoloPlayerRoom;
  // Widened to 64 bits so that the subtraction can't overflow an int.
  const std::int64_t gap = std::int64_t{player.experience} - *properties.level;
  return std::abs(gap) > parameters.LevelSpread ? NotAvailableRoomLevel : Success;
}

mm_Main::FindingProcessDataCass& mm_Main::FindingProcessData() {
  return state<FindingProcessDataCass>();
}

const mm_Parameters& mm_Main::Parameters() {
  return state<LoadedParameters>().values;
}

RoomCheckCode mm_Main::CheckRoomForConnect(const RoomListing& room) {
  const RoomProperties properties = RoomProperties::Read(room).value_or(RoomProperties());
  return RateRoom(room, properties, MatchProfile::OfLocalPlayer(), Parameters());
}

void mm_Main::GetRoom(std::string map, ResponseDelegate callback, std::string roomName, int roomType) {
  FindingProcessDataCass& search = FindingProcessData();
  search.InProcess = true;
  search.TargetMap = map;
  search.del = callback;
  search.id = std::move(roomName);
  search.roomType = roomType;

  const int experience = MatchProfile::OfLocalPlayer().experience;
  // A player up to the solo limit skips the search, and with it the report that PickRoom makes.
  const auto room = experience > Parameters().SoloPlayMaxLvl ? PickRoom(search, experience) : std::nullopt;
  // The search is marked as over before the callback, which may start another.
  search.InProcess = false;
  // IsCandidate has read these properties already, so they aren't missing here. The answer carries
  // the room's own map, which matters when any map would do.
  if (room) return callback({room, RoomProperties::Read(*room)->map.value_or("")});
  search.ExceptionsList.clear();
  callback(GenerateNewRoom(map));
}

mm_RoomClass mm_Main::GenerateNewRoom(const std::string& map) {
  return {std::nullopt, map};
}

void mm_Main::NoSelectRoomLog(const std::vector<RoomListing>& candidates, int playerLevel,
                              const std::string& map) {
  const auto& rooms = MultiplierMainManager::RoomsArray();
  // PickRoom calls this whatever it found, so the test for a search that came up empty is made
  // here.
  if (rooms.empty() || !candidates.empty() || playerLevel <= Parameters().SoloPlayMaxLvl) return;
  std::string report = fmt::format("Rooms Count: {}\n", rooms.size());
  for (const auto& [name, room] : rooms) report += ReportLine(room, playerLevel, map);
  am_Stratum::Error("NoSelectRoomLog" + app().DeviceClock().UtcNow().ToString("H-m-s"), report);
}

void mm_Main::ConnectToRoomForCheck(const mm_RoomClass& roomClass) {
  // Stored before the join, because RoomFinded hands it to the callback.
  FindingProcessData().CheckRoomClass = roomClass;
  if (roomClass.Room) Realtime::JoinRoom(roomClass.Room->name);
}

void mm_Main::RoomFinded() {
  FindingProcessDataCass& search = FindingProcessData();
  // A copy, as the callback may start a search that replaces the stored one while it runs.
  const ResponseDelegate callback = search.del;
  if (!callback) return;
  // The repeat keeps the map, but drops the wanted name and asks for type 0.
  if (search.FindNext) return GetRoom(search.TargetMap, callback, "", 0);
  search.InProcess = false;
  search.ExceptionsList.clear();
  callback(search.CheckRoomClass);
}

}  // namespace zv
