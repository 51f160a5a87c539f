/*
 * Keeps the candidate jumps of the current block and settles on one of them. Both GetBlockMoveInfo
 * overloads share infoUpdated, so whichever runs first after Clear decides for both. Generate
 * keeps its weaving pattern apart, behind a flag of its own.
 */
#include "gameplay/bots/strafe_container.hpp"

#include <numeric>

#include "engine/core/describe.hpp"
#include "gameplay/player/run/globals.hpp"

namespace zv {

void StrafeContainer::Clear() {
  availableBlocksInfos.clear();
  extraBlocksInfos.clear();
  selectedBlocksInfos = {};
  infoUpdated = generated = false;
}

StrafeContainer::StrafeInfo StrafeContainer::GetBlockMoveInfo() {
  const auto& jumps = availableBlocksInfos.empty() ? extraBlocksInfos : availableBlocksInfos;
  // The flag is set even when both lists are empty, so jumps added after the first call wait for
  // the next Clear.
  if (!std::exchange(infoUpdated, true) && !jumps.empty()) {
    selectedBlocksInfos = jumps[app().Rng().Range(0, static_cast<int>(jumps.size()))];
  }
  return selectedBlocksInfos;
}

StrafeContainer::StrafeInfo StrafeContainer::GetBlockMoveInfo(Vec2 window) {
  if (std::exchange(infoUpdated, true)) return selectedBlocksInfos;
  // Moves the window to negative yaws, so 180 to 270 becomes -180 to -90, as Consider stores a yaw
  // past 180.
  const float low = std::min(window.x, window.y) - 360;
  const float high = std::max(window.x, window.y) - 360;
  // The loop filters copies, so the stored lists stay whole.
  for (std::vector<StrafeInfo> jumps : {availableBlocksInfos, extraBlocksInfos}) {
    std::erase_if(
        jumps, [&](const StrafeInfo& jump) { return jump.rotateAngle <= low || jump.rotateAngle >= high; });
    if (!jumps.empty())
      return selectedBlocksInfos = jumps[app().Rng().Range(0, static_cast<int>(jumps.size()) - 1)];
  }
  return selectedBlocksInfos = {.rotateAngle = app().Rng().Range(window.x, window.y)};
}

void StrafeContainer::Generate(float target, float strafe, float rotateSpeed) {
  if (strafe == 0 || std::exchange(generated, true)) return;
  const int pairs = app().Rng().Range(1, 5);
  std::vector<int> order(2 * pairs);
  std::iota(order.begin(), order.end(), 0);
  Globals::Shuffle(order);
  // With a target of 30, a strafe of 90 and 2 pairs, each left segment gets 15 degrees and each
  // right one 30: 90 in all, 30 net.
  const float back = (strafe - target) / (2 * pairs);
  directions.assign(order.size(), -1);
  strafeDirDelts.assign(order.size(), back);
  for (int i = 0; i < pairs; ++i) {
    directions[order[i]] = 1;
    strafeDirDelts[order[i]] = (strafe - pairs * back) / pairs;
  }
  strafeDurartions.clear();
  for (const float delta : strafeDirDelts) strafeDurartions.push_back(GetTimeForAngle(delta, rotateSpeed));
}

ZV_DESCRIBE(StrafeContainer, Component) {}

}  // namespace zv
