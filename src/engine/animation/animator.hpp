#pragma once

#include <set>

#include "engine/animation/graph.hpp"
#include "engine/animation/limb.hpp"
#include "engine/animation/poser.hpp"
#include "engine/scene/component.hpp"

namespace zv {

/// Walks an AnimationGraph by its parameters, cross-fading from clip to clip, and then pins the arms.
class Animator : public Component {
 public:
  /// Another graph may be assigned at any time: it begins in its first state and keeps the parameters.
  Asset<AnimationGraph> controller;
  float speed = 1;
  bool unscaledTime = false;
  Limb rightArm, leftArm;
  /// In every frame, after the clip is shown and before the arms reach for their goals.
  Signal<> onIkPass;

  void SetFloat(std::string_view name, float value) { parameters_[std::string(name)] = value; }
  void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
  /// A flag that the transition which tests it clears again.
  void SetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const { return RoundToInt(GetFloat(name)); }
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }

  /// Cuts to a state; `normalizedTime` 0 is its clip's beginning and 1 its end.
  void Play(std::string_view stateName, float normalizedTime = 0);
  void CrossFade(std::string_view stateName, float seconds);
  std::string StateName() const { return state_ ? state_->name : std::string(); }

  int Order() const override { return -100; }

 protected:
  void OnLateFrame() override;

 private:
  void AdoptGraph();
  bool Enter(std::string_view stateName, float fade);
  bool Allows(const AnimationGraph::Transition& transition) const;
  void FollowTransition();
  float ClipLength() const;

  std::shared_ptr<const AnimationGraph> graph_;
  const AnimationGraph::State* state_ = nullptr;
  AnimationGraph::Parameters parameters_;
  std::set<std::string> triggers_;
  Poser poser_;
  float time_ = 0;
  float fade_ = 0;
  float faded_ = 0;
};

}  // namespace zv
