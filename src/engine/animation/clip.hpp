#pragma once

#include <string>
#include <vector>

#include "engine/core/codec.hpp"

namespace zv {

/// A value at a moment, written `[seconds, value]`: a number (for every axis), a flag, a list or a colour.
struct Keyframe {
  float time = 0;
  Vec4 value{0};
};
ZV_DECLARE_CODEC(Keyframe);

/// How one property of one object changes over time.
struct AnimationTrack {
  enum class Ease { smooth, linear, in, out, step };

  std::string target;  ///< A path below the animated object; empty for that object itself.
  /// "position", "rotation" (Euler degrees), "scale", "active", or "Component.field".
  std::string property;
  Ease ease = Ease::smooth;
  std::vector<Keyframe> keys;  ///< In order of time.

  Vec4 Sample(float time) const;
};

/// Tracks that play together. It lasts until its last key.
struct AnimationClip {
  enum class Wrap { once, loop, pingPong };

  Wrap wrap = Wrap::once;
  std::vector<AnimationTrack> tracks;

  float Length() const;
  /// The moment of the clip that shows after playing for `seconds`.
  float TimeAt(float seconds) const;
};

}  // namespace zv
