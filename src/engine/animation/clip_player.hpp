#pragma once

#include "engine/animation/poser.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/component.hpp"

namespace zv {

/// Plays one of a few named clips on its object and the objects below.
class ClipPlayer : public Component {
 public:
  /// A clip and how far it has played.
  struct Entry {
    std::string name;
    Asset<AnimationClip> clip;
    float speed = 1;
    float time = 0;  ///< In seconds.
  };

  std::vector<Entry> clips;
  bool playOnEnable = true;  ///< The first clip.
  bool unscaledTime = false;
  Event<> onFinished;  ///< When a clip that doesn't repeat has reached its end.

  /// From the clip's beginning, or from its end when its speed is negative.
  void Play(std::string_view name);
  /// Leaves the pose as it is.
  void Stop() { playing_ = nullptr; }
  bool IsPlaying() const { return playing_ != nullptr; }
  /// 0 is the clip's beginning and 1 its end.
  void SetNormalizedTime(std::string_view name, float time);
  void SetSpeed(std::string_view name, float speed);

  int Order() const override { return -100; }

 protected:
  void OnEnable() override;
  void OnLateFrame() override;

 private:
  /// Logs an error when there is none.
  Entry* Find(std::string_view name);

  Poser poser_;
  Entry* playing_ = nullptr;
};

}  // namespace zv
