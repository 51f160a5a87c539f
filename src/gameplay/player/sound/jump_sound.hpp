#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/component.hpp"

namespace zv {

class VRelController;

namespace Sound {

/// Sounds that can stand in for one another.
struct ClipGroup {
  std::string Name;
  std::vector<Asset<AudioClip>> Clips;
};

/// The player's jump sound, from the group that the equipped skin names.
class StrafeSoundManager : public Component {
 public:
  std::vector<ClipGroup> Clips;
  Ref<VRelController> VRelCtrl;
  const ClipGroup* currentGroup = nullptr;
  bool firstFrameJump = true;  ///< The body was grounded at the previous check.

  void Play() const;

 private:
  void OnStart() override;
  void OnFrame() override;

  std::string wantedGroup_;
  bool heardThisContact_ = false;
};

}  // namespace Sound
}  // namespace zv
