#pragma once

#include "engine/physics/collider.hpp"

namespace zv {

/// Marks a block that bots land on. It sits beside a box collider, over whose own size they pick their aim.
class StrafeBlock : public Component {
 public:
  enum class BlockType { simple, checkpoint, lift };

  BlockType blockType = BlockType::simple;
  Vec2 num{0};  ///< The way, and the block's place on it.
};

/// The blocks of a map's bot course, by way.
class BotsStrategyController : public Component {
 public:
  /// The blocks of one way, in order.
  struct StrafeWayContainer {
    std::vector<Ref<BoxCollider>> strafeBlocks;
  };

  Ref<Object> blocksParent;      ///< Its marked children come in order of way and block.
  int blockAnalizingCount = 10;  ///< How many blocks ahead a bot looks.
  std::vector<StrafeWayContainer> strafeWays;

  /// The landing points `iteration` blocks on from a block; past a way's end, on the first of a later way.
  std::vector<Vec3> GetTotalAvailableWays(int way, int block, int iteration, int slots) const;
  /// A grid of `slots` by `slots` points; empty when there is no such block.
  std::vector<Vec3> GetBlockPoints(int way, int block, int slots) const;

 private:
  void OnCreate() override;
};

}  // namespace zv
