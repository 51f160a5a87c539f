/*
 * Looks maps up in the catalogue and turns their sections into a difficulty and a usual finish
 * reward. One table serves both, and a map in several sections takes the first table row that
 * matches.
 */
#include "progression/maps/map_catalogue.hpp"

#include "backend/social/social_api.hpp"
#include "engine/core/describe.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {
namespace {

/// A difficulty section, and what a finish there usually pays.
struct Difficulty {
  const char* section;
  int firstReward;
  int laterReward;
};

// The order matters. The first row found among the sections wins, so a map in both "hard" and
// "easy" is "easy", and the last row is what Difficulty falls back on.
constexpr std::array kDifficulties{Difficulty{"beginner", 50, 1}, Difficulty{"easy", 80, 5},
                                   Difficulty{"medium", 100, 10}, Difficulty{"hard", 150, 20},
                                   Difficulty{"vip", 200, 50}};

const Difficulty* DifficultyAmong(const std::vector<std::string>& sections) {
  for (const Difficulty& difficulty : kDifficulties) {
    if (std::ranges::count(sections, difficulty.section) > 0) return &difficulty;
  }
  return nullptr;
}

}  // namespace

std::string MapsSystem::MapInfo::Difficulty() const {
  const auto* difficulty = DifficultyAmong(belongedSection());
  return (difficulty ? *difficulty : kDifficulties.back()).section;
}

bool MapsSystem::MapInfo::BelongsTo(std::string_view section) const {
  return BaseItem() && BaseItem()->BelongsTo(section);
}

MapsList& MapsList::Storage() {
  auto* storage = GetStorage<MapsList>("MapsList");
  // Fails here when the asset is missing, so users of the returned reference need no null check.
  if (!storage) ThrowNullRef(typeid(storage));
  return *storage;
}

MapRecord MapsList::GetMap(std::string_view id) {
  const auto found = std::ranges::find_if(Maps(), [&](const MapRecord& map) { return map->id == id; });
  return found != Maps().end() ? *found : nullptr;
}

void MapsList::CalculateMapAlotted(const std::string& id, std::function<void(float)> callback) {
  constexpr float kAllowance = 1.5f;
  SocialApiMain::GetLeaderboardValues(id, LeaderboardTimeDeltaType::AllTime, 1, [callback](const auto& page) {
    // The middle is taken by position: of ten users it is index 5, and a value of 40000 there
    // gives 60000, still in the milliseconds that the boards hold. An empty or failed page leaves
    // the callback uncalled.
    if (page.status && !page.users.empty()) callback(kAllowance * page.users[page.users.size() / 2].value);
  });
}

// For "easy" this is 80 on the first finish and 5 later. Sections without a difficulty are logged
// and give 0.
int MapsList::GenerateDefaultCost(const std::vector<std::string>& sections, bool firstFinish) {
  const Difficulty* difficulty = DifficultyAmong(sections);
  if (difficulty) return firstFinish ? difficulty->firstReward : difficulty->laterReward;
  Debugger::Error("wrong_section" + Join(sections, ", "));
  return 0;
}

ZV_DESCRIBE(MapsSystem::MapInfo, SectionItemBase) {
  ZV_FIELDS(FinishReward, OpenCost, optimized, allottedFinsihTime, OnTop);
}

ZV_DESCRIBE(MapsList, SortedScriptable) {
  ZV_FIELDS(maps);
}

}  // namespace zv
