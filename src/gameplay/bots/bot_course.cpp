/*
 * Turns the marked children of blocksParent into ordered lists of landing blocks, and answers
 * where a bot could land next. OnCreate builds strafeWays once; GetTotalAvailableWays then chooses
 * a block, and GetBlockPoints spreads points over it. An empty result means that there is nothing
 * to aim at.
 */
#include "gameplay/bots/bot_course.hpp"

#include "engine/core/describe.hpp"

namespace zv {

void BotsStrategyController::OnCreate() {
  for (const Object* child : blocksParent->Children()) {
    const auto* marker = child->Get<StrafeBlock>();
    if (!marker) continue;
    const auto way = static_cast<std::size_t>(RoundToInt(marker->num.x));
    const auto block = static_cast<std::size_t>(RoundToInt(marker->num.y));
    // An unknown way is added at the next free index, whatever its number, so the first blocks of
    // ways 0, 1 and 2 must come in that order.
    auto& blocks = (way < strafeWays.size() ? strafeWays[way] : strafeWays.emplace_back()).strafeBlocks;
    blocks.insert(blocks.begin() + std::min(block, blocks.size()), child->Get<BoxCollider>());
  }
}

std::vector<Vec3> BotsStrategyController::GetTotalAvailableWays(int way, int block, int iteration,
                                                                int slots) const {
  if (way < 0 || way >= std::ssize(strafeWays)) return {};
  const auto count = std::ssize(strafeWays[way].strafeBlocks);
  if (block >= count) return {};
  // On a way of 4 blocks, one step from block 2 is block 3, while two steps from it lead to the
  // first block of way + 2.
  const bool onThisWay = block + 1 < count && block + iteration < count;
  return onThisWay ? GetBlockPoints(way, block + iteration, slots)
                   : GetBlockPoints(way + iteration, 0, slots);
}

std::vector<Vec3> BotsStrategyController::GetBlockPoints(int way, int block, int slots) const {
  if (way >= std::ssize(strafeWays) || block < 0 || block >= std::ssize(strafeWays[way].strafeBlocks))
    return {};
  const BoxCollider& box = *strafeWays[way].strafeBlocks[block];
  const Vec3 extent(box.size.x, 0, box.size.z);
  const Vec3 corner = box.object->Position() - extent / 2.0f;
  std::vector<Vec3> points;
  points.reserve(slots * slots);
  for (int i = 0; i < slots; ++i) {
    // Dividing by `slots` leaves out the far edges: a side of 10 with 10 slots gives offsets from
    // -5 to 4 around the middle.
    for (int j = 0; j < slots; ++j)
      points.push_back(corner + extent * Vec3(i, 0, j) / static_cast<float>(slots));
  }
  return points;
}

ZV_ENUM(StrafeBlock::BlockType, simple, checkpoint, lift);
ZV_DESCRIBE(StrafeBlock, Component) {
  ZV_FIELDS(blockType, num);
}

ZV_DESCRIBE(BotsStrategyController, Component) {
  ZV_FIELDS(blocksParent, blockAnalizingCount);
}

}  // namespace zv
