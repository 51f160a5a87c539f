#pragma once

#include <functional>

#include "engine/animation/clip.hpp"
#include "engine/scene/object.hpp"

namespace zv {

/// Puts the objects below a root into the poses of one clip after another.
/// What an earlier clip moved and the present one doesn't goes back to how it was found.
class Poser {
 public:
  /// Changes to `clip`, which may be null. A track whose target is missing is logged and left out.
  void Begin(Object& root, std::shared_ptr<const AnimationClip> clip);
  /// Shows the clip after `seconds` of play; `blend` goes from the pose at Begin (0) to the clip's (1).
  void Show(float seconds, float blend = 1);

 private:
  /// One animated property. Rotations are held as quaternions, so that they blend the short way round.
  struct Channel {
    std::string target;
    std::string property;
    bool isRotation = false;
    std::function<void(Vec4)> write;
    Vec4 rest{0}, from{0}, shown{0};
    const AnimationTrack* track = nullptr;
  };

  static bool Connect(Channel& channel, Object& root);

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Channel> channels_;
};

}  // namespace zv
