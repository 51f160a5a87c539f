/*
 * Walks a map's object tree once to count what a run needs, then judges the totals. Problems are
 * therefore reported against the whole map and not against a single object.
 */
#include "tools/map_check.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"

namespace zv {
namespace {

/// What a run needs of a map.
struct Landmarks {
  int spawnPoints = 0;
  int finishes = 0;
  std::vector<std::int64_t> checkpointIds;
};

bool HasTag(const Value& object, std::string_view tag) {
  const Value* own = object.Find("tag");
  return own && own->IsString() && own->AsString() == tag;
}

void Collect(const Value& object, Landmarks& found) {
  // An inactive object hides everything below it too; one without `active` counts as active.
  if (const Value* active = object.Find("active"); active && active->IsBool() && !active->AsBool()) return;
  found.spawnPoints += HasTag(object, GameManager::kSpawnTag);
  found.finishes += HasTag(object, VRelController::kFinishTag);
  if (const Value* checkpoint = object.Find("respawnTrigger")) {
    const Value* id = checkpoint->Find("respawnID");
    // A checkpoint without an integer id counts as 0, so two of them are reported as a repeat.
    found.checkpointIds.push_back(id && id->IsInteger() ? id->AsInteger() : 0);
  }
  for (const char* key : {"objects", "children"}) {
    const Value* below = object.Find(key);
    if (!below || !below->IsList()) continue;
    for (const Value& child : below->AsList()) Collect(child, found);
  }
}

}  // namespace

void CheckMap(const Value& map, Problems& problems) {
  Landmarks found;
  Collect(map, found);
  if (found.spawnPoints != 1)
    problems.Add(map, fmt::format("a map needs one spawn point, and this has {}", found.spawnPoints));
  if (found.finishes == 0) problems.Add(map, "the map has no finish");

  std::ranges::sort(found.checkpointIds);
  // Sorted ids 0, 1, 3 stop at 3 because 2 is due, and a repeat such as 0, 0 stops at the second 0
  // because 1 is due. A map without checkpoints passes.
  for (std::int64_t due = 0; const std::int64_t id : found.checkpointIds) {
    if (id != due)
      return problems.Add(map,
                          fmt::format("checkpoint ids run from 0 without gaps: {} is due, not {}", due, id));
    ++due;
  }
}

}  // namespace zv
