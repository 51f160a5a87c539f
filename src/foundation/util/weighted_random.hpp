#pragma once

#include <span>
#include <vector>

namespace zv {

/// Something that is drawn with a chance in proportion to its weight.
class IRandomized {
 public:
  virtual ~IRandomized() = default;
  virtual int Probability() const = 0;
};

/// The one weighted draw, from the App's random source.
class RndManager {
 public:
  /// The index drawn, or -1 when no weight is above 0.
  static int Draw(std::span<const int> weights);

  /// Draws among the items that pass the condition. Items have a `Probability()`, or point to what has one.
  template <class Items, class Condition>
  static int GenerateIndex(const Items& randomizedItems, Condition itemCheckCondition) {
    std::vector<int> weights;
    for (const auto& item : randomizedItems) weights.push_back(itemCheckCondition(item) ? WeightOf(item) : 0);
    return Draw(weights);
  }
  template <class Items>
  static int GenerateIndex(const Items& randomizedItems) {
    return GenerateIndex(randomizedItems, [](const auto&) { return true; });
  }

 private:
  template <class T>
  static int WeightOf(const T& item) {
    if constexpr (requires { item.Probability(); }) {
      return item.Probability();
    } else {
      return item->Probability();
    }
  }
};

}  // namespace zv
