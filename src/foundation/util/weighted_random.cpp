/*
 * Draws an index in proportion to its weight, counting negative weights as 0.
 */
#include "foundation/util/weighted_random.hpp"

#include "engine/core/app.hpp"

namespace zv {

int RndManager::Draw(std::span<const int> weights) {
  std::uint64_t total = 0;
  for (const int weight : weights) total += std::max(weight, 0);
  if (total == 0) return -1;

  // For weights 2, 0, 3, a rest of 2 falls to 0, 0, then -3: index 2.
  auto rest = static_cast<std::int64_t>(app().Rng().Next() % total);
  for (int index = 0;; ++index) {
    rest -= std::max(weights[index], 0);
    if (rest < 0) return index;
  }
}

}  // namespace zv
