/*
 * Poses a character model: IKControl holds its hands on targets, and AnimationSwitcher sets clips
 * to a phase and speed at the start. IKControl hooks the animator's IK pass, and SelectGroup just
 * stores an index that the next pass reads.
 */
#include "gameplay/player/rig.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/describe.hpp"

namespace zv {
namespace {

void Pin(Limb& arm, const Object* target) {
  // The weights are written on both paths; otherwise a released hand would stay stuck at its last
  // target.
  arm.positionWeight = arm.rotationWeight = target ? 1 : 0;
  if (!target) return;
  arm.position = target->Position();
  arm.rotation = target->Rotation();
}

}  // namespace

void IKControl::OnCreate() {
  animator = object->Get<Animator>();
  if (animator) animator->onIkPass.Connect(this, [this] { SetGoals(); });
}

void IKControl::SelectGroup(std::string_view id) {
  // An unknown id gives the list's size, such as 2 for two groups, which the range check in
  // SetGoals rejects.
  selectedIKGroup_ = std::ranges::find(iKGroups, id, &IKGroup::id) - iKGroups.begin();
}

void IKControl::SetGoals() {
  const bool pinned = IsLive() && ikActive && selectedIKGroup_ < iKGroups.size();
  Pin(animator->rightArm, pinned ? iKGroups[selectedIKGroup_].rightHandObj.Get() : nullptr);
  Pin(animator->leftArm, pinned ? iKGroups[selectedIKGroup_].leftHandObj.Get() : nullptr);
}

void AnimationSwitcher::OnStart() {
  for (const Block& block : blocks) {
    if (!block.controller) continue;
    block.controller->SetNormalizedTime(block.animName, block.time);
    block.controller->SetSpeed(block.animName, block.speed);
  }
}

ZV_DESCRIBE(IKControl::IKGroup) {
  ZV_FIELDS(id, rightHandObj, leftHandObj, lookObj);
}

ZV_DESCRIBE(IKControl, Component) {
  ZV_FIELDS(ikActive, iKGroups);
  ZV_OPERATIONS(SelectGroup);
}

ZV_DESCRIBE(AnimationSwitcher::Block) {
  ZV_FIELDS(controller, animName, time, speed);
}

ZV_DESCRIBE(AnimationSwitcher, Component) {
  ZV_FIELDS(blocks);
}

ZV_DESCRIBE(SkinController, Component) {}

}  // namespace zv
