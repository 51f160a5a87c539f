#pragma once

#include "engine/animation/clip.hpp"
#include "engine/resources/resources.hpp"

namespace zv {

/// The states of an Animator and the ways between them. It begins in the first state.
struct AnimationGraph {
  /// Parameters by name. A flag is 0 or 1, and one that was never set is 0.
  using Parameters = std::map<std::string, float, std::less<>>;

  /// A test of one parameter, written "run", "!run", "stars == 3", "stars != 3", "speed > 1" or "speed < 1".
  struct Condition {
    enum class Test { equal, notEqual, greater, less };

    std::string parameter;
    Test test = Test::notEqual;
    float value = 0;

    bool Holds(const Parameters& parameters) const;
  };

  /// A clip to show; without one, everything rests.
  struct State {
    std::string name;
    Asset<AnimationClip> clip;
    float speed = 1;
  };

  /// Taken when all of its conditions hold. Earlier ones come first.
  struct Transition {
    std::vector<std::string> from;  ///< Empty for every other state.
    std::string to;
    std::vector<Condition> when;
    float after = 0;     ///< How much of the present clip must have played; 1 is all of it.
    float fade = 0.15f;  ///< In seconds.
  };

  std::vector<State> states;
  std::vector<Transition> transitions;
};
ZV_DECLARE_CODEC(AnimationGraph::Condition);

}  // namespace zv
