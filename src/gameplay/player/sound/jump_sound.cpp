#include "gameplay/player/sound/jump_sound.hpp"

#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "engine/core/describe.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/globals.hpp"
#include "gameplay/player/sound/sound_manager.hpp"

namespace zv {

using Sound::ClipGroup;
using Sound::StrafeSoundManager;

void StrafeSoundManager::Play() const {
  if (!currentGroup) return Log::Error("Group " + wantedGroup_ + " not found!");
  const auto& clips = currentGroup->Clips;
  if (!clips.empty()) SoundManager::PlaySound(clips[app().Rng().Range(0, static_cast<int>(clips.size()))]);
}

void StrafeSoundManager::OnStart() {
  const auto selected = CustomizationMain::GetSelectedItems("skin");
  const std::string skin = selected.empty() ? "skin_default" : selected.front();
  // A temporary copy sounds like the item that it is a copy of.
  const auto item = TotalItemsStorage::GetItem(skin);
  wantedGroup_ = TotalItemsStorage::GetExtraOptionValue(item ? item->id : skin, "JumpSound", true);
  const auto group = std::ranges::find(Clips, wantedGroup_, &ClipGroup::Name);
  currentGroup = group == Clips.end() ? nullptr : &*group;
}

void StrafeSoundManager::OnFrame() {
  // The joystick schemes play the sound themselves.
  if (VRelCtrl && (VRelCtrl->useJoystickA || VRelCtrl->useJoystickB || VRelCtrl->IsPaused())) return;
  if (Globals::Dead() || Globals::Finish() || !VRelController::LocalOn(object)) return;
  const bool grounded = object->Get<CharacterBody>()->Grounded();
  // Once for each contact with the ground: a hop lasts one frame, and standing still must not rattle.
  if (firstFrameJump && !std::exchange(heardThisContact_, true)) Play();
  if (!grounded) heardThisContact_ = false;
  firstFrameJump = grounded;
}

ZV_DESCRIBE(ClipGroup) {
  ZV_FIELDS(Name, Clips);
}

ZV_DESCRIBE(StrafeSoundManager, Component) {
  ZV_FIELDS(Clips, VRelCtrl);
  ZV_OPERATIONS(Play);
}

}  // namespace zv
