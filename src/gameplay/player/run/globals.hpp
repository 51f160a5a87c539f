#pragma once

#include <vector>

#include "engine/scene/component.hpp"

namespace zv {

/// The flags of the run. As a component it does nothing.
class Globals : public Component {
 public:
  static bool& Dead();
  static bool& Finish();  ///< Never set in a race.
  /// The local player's touches of a finish in race rooms, which leave Finish unset.
  static int& raceFinishes();
  static int& adCount();  ///< Deaths counted for the pacing of advertisements.

  /// The rank that an experience belongs to; -1 below 0.
  static int getRang(int experience);

  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 1; i < count; ++i) std::swap(list[i - 1], list[app().Rng().Range(i - 1, count)]);
    return list;
  }
};

}  // namespace zv
