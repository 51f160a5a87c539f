/*
 * Runs the sign-in step of the launch and reports its end through onAuthorizatioFinised.
 * StartAuthorization either skips the sign-in or tries it through the base class, and both ways
 * set the shared state.
 */
#include "progression/menu/sign_in_step.hpp"

#include "economy/ads/ads_main.hpp"
#include "engine/core/describe.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/settings/settings.hpp"

namespace zv {

ZV_DESCRIBE(SocialApiInitializator, Component) {}

ZV_DESCRIBE(VrelSocialsInitializtor, SocialApiInitializator) {
  ZV_FIELDS(onAuthorizatioFinised);
  ZV_OPERATIONS(StartAuthorization);
}

InitializationState& SocialApiInitializator::State() {
  return state<InitializationState>();
}

void SocialApiInitializator::TryConect(SocialApiMain::Done onConnected) {
  State() = InitializationState::Started;
  SocialApiMain::Activate([onConnected](bool signedIn) {
    // The callback runs first, so it still sees the state Started.
    if (onConnected) onConnected(signedIn);
    State() = signedIn ? InitializationState::Succeed : InitializationState::Failed;
  });
}

// Replaces the base version, so no sign-in starts here; it waits for StartAuthorization.
void VrelSocialsInitializtor::OnCreate() {
  AdsMain::Initialize();
}

void VrelSocialsInitializtor::StartAuthorization(bool connectionReached) {
  if (!connectionReached) return Skip("ConnectionProblem", false);
  if (Settings::GetValue("Use_GPGS") <= 0) return Skip("WithoutAuthorization", true);
  Debugger::Log("[VrelSocialsInitializtor] <StartAuthorization> Started");
  TryConect(Bind(this, [this](bool signedIn) {
    am_Stratum::Event("Social", "GooglePlay", signedIn ? "Autorized" : "NotAutorized");
    // Turning the setting off makes later launches skip the sign-in until it is turned on again.
    if (!signedIn) Settings::SetSetting("Use_GPGS", 0);
    onAuthorizatioFinised.Invoke(true);
  }));
}

// Listeners are called before the state changes. A skip by choice also ends as Failed.
void VrelSocialsInitializtor::Skip(const char* reason, bool result) {
  am_Stratum::Event("Social", "GooglePlay", reason);
  onAuthorizatioFinised.Invoke(result);
  State() = InitializationState::Failed;
}

}  // namespace zv
