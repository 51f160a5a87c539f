#pragma once

#include "backend/social/social_api.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

enum class InitializationState { Started, Succeed, Failed };

/// Signs the player in as it comes up.
class SocialApiInitializator : public Component {
 public:
  static InitializationState& State();
  static void TryConect(SocialApiMain::Done onConnected);

 protected:
  void OnCreate() override { TryConect(nullptr); }
};

/// The launch step that signs in a player who has done so before. A failed sign-in doesn't fail the launch.
class VrelSocialsInitializtor : public SocialApiInitializator {
 public:
  void StartAuthorization(bool connectionReached);

  BoolEventGroup onAuthorizatioFinised;

 protected:
  void OnCreate() override;

 private:
  void Skip(const char* reason, bool result);
};

}  // namespace zv
