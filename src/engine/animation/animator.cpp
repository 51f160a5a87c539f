/*
 * Moves through the states of a graph: Play, CrossFade or a transition picks one through Enter,
 * and the late frame advances its time and has the poser show it. state_ points into the graph
 * that graph_ keeps alive, so it is dropped before graph_ is replaced.
 */
#include "engine/animation/animator.hpp"

#include "engine/core/describe.hpp"

namespace zv {

void Animator::SetTrigger(std::string_view name) {
  SetBool(name, true);
  triggers_.emplace(name);
}

float Animator::GetFloat(std::string_view name) const {
  const auto found = parameters_.find(name);
  return found == parameters_.end() ? 0 : found->second;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  AdoptGraph();
  // Enter sets time_ to 0 and picks the state that ClipLength reads, so the offset must follow it:
  // 0.5 in a clip of 2 seconds starts at 1.
  if (Enter(stateName, 0)) time_ = normalizedTime * ClipLength();
}

void Animator::CrossFade(std::string_view stateName, float seconds) {
  AdoptGraph();
  Enter(stateName, seconds);
}

void Animator::AdoptGraph() {
  if (graph_ == controller.Shared()) return;
  state_ = nullptr;
  graph_ = controller.Shared();
  poser_.Begin(*object, nullptr);
  if (graph_ && !graph_->states.empty()) Enter(graph_->states.front().name, 0);
}

bool Animator::Enter(std::string_view stateName, float fade) {
  if (!graph_) return false;
  const auto next = std::ranges::find(graph_->states, stateName, &AnimationGraph::State::name);
  if (next == graph_->states.end()) {
    Log::Error("No animation state \"" + std::string(stateName) + "\" on " + object->Path());
    return false;
  }
  state_ = &*next;
  time_ = faded_ = 0;
  fade_ = fade;
  poser_.Begin(*object, state_->clip.Shared());
  return true;
}

float Animator::ClipLength() const {
  return state_->clip ? state_->clip->Length() : 0;
}

bool Animator::Allows(const AnimationGraph::Transition& transition) const {
  // An empty `from` leaves out the target itself, or the state would be entered anew in each frame
  // while the conditions hold.
  const bool leavesFromHere = transition.from.empty() ? transition.to != state_->name
                                                      : std::ranges::count(transition.from, state_->name) > 0;
  // Time runs below zero at negative speed, hence the absolute value.
  return leavesFromHere && std::abs(time_) >= transition.after * ClipLength() &&
         std::ranges::all_of(transition.when, [this](const auto& test) { return test.Holds(parameters_); });
}

void Animator::FollowTransition() {
  for (const auto& transition : graph_->transitions) {
    if (!Allows(transition)) continue;
    for (const auto& condition : transition.when) {
      // Triggers that the taken transition doesn't test stay set.
      if (triggers_.erase(condition.parameter)) SetBool(condition.parameter, false);
    }
    Enter(transition.to, transition.fade);
    return;
  }
}

void Animator::OnLateFrame() {
  // The poser skips values it has already shown, so a reached arm has to be turned back first.
  rightArm.Relax();
  leftArm.Relax();
  AdoptGraph();
  if (state_) {
    FollowTransition();
    const float delta = speed * (unscaledTime ? app().time.unscaledDelta : DeltaTime());
    time_ += delta * state_->speed;
    // The state's own speed doesn't change how long a fade takes.
    faded_ += std::abs(delta);
  }
  poser_.Show(time_, faded_ < fade_ ? faded_ / fade_ : 1);
  onIkPass.Emit();
  rightArm.Reach();
  leftArm.Reach();
}

ZV_DESCRIBE(Animator, Component) {
  ZV_FIELDS(controller, speed, unscaledTime, rightArm, leftArm);
  ZV_OPERATIONS(SetFloat, SetInteger, SetBool, SetTrigger, CrossFade);
  type.Operation("Play", [](Animator& animator, std::string_view stateName) { animator.Play(stateName); });
  ZV_PROPERTIES(StateName);
}

}  // namespace zv
