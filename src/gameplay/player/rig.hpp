#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class Animator;
class ClipPlayer;

/// Pins a model's hands to the targets of one of its groups, such as the grips of a weapon.
class IKControl : public Component {
 public:
  /// A hand without a target follows the animation.
  struct IKGroup {
    std::string id;
    Ref<Object> rightHandObj;
    Ref<Object> leftHandObj;
    Ref<Object> lookObj;
  };

  Ref<Animator> animator;
  bool ikActive = false;
  std::vector<IKGroup> iKGroups;

  /// An unknown id frees both hands.
  void SelectGroup(std::string_view id);

 protected:
  void OnCreate() override;

 private:
  void SetGoals();

  std::size_t selectedIKGroup_ = 0;
};

/// Starts clips at a set phase and speed.
class AnimationSwitcher : public Component {
 public:
  /// One clip of one player; `time` runs from 0 to 1.
  struct Block {
    Ref<ClipPlayer> controller;
    std::string animName;
    float time = 0;
    float speed = 1;
  };

  std::vector<Block> blocks;

 protected:
  void OnStart() override;
};

/// Marks a character model.
class SkinController : public Component {};

}  // namespace zv
