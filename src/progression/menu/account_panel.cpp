/*
 * Shows the local player in the menu and passes sign-in, renaming and leaderboard requests on to
 * SocialApiMain. The panel keeps no copy of the player: ShowPlayer reads the name, id and sign-in
 * state afresh and sends them to the scene's events, on creation, after a sign-in attempt and
 * after a rename. A successful sign-in first goes through AdoptAccount, which hands over to
 * SyncSaves.
 */
#include "progression/menu/account_panel.hpp"

#include "backend/social/social_api.hpp"
#include "backend/sync/save_sync.hpp"
#include "economy/shop/currencies.hpp"
#include "engine/core/describe.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/settings/settings.hpp"
#include "foundation/startup/scene_loader.hpp"
#include "platform/device/device.hpp"
#include "progression/maps/map_catalogue.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {

ZV_DESCRIBE(SocialApiComponent, Component) {
  ZV_FIELDS(ifAuthenticated, onUserNameUpdate, onUserIdDisplay, onDeviceIdDisplay, onVersionDisplay);
  ZV_OPERATIONS(TrySingIn, Rename, EditLocalUserName, ShowBestScores, ShowLastMapRecords, ShowMapRecords);
}

namespace {

void AdoptAccount() {
  Settings::SetSetting("Use_GPGS", 1);
  SocialApiMain::EditLocalUserName(SocialApiMain::GetLocalUserName(false));
  // The restart sits inside the callback, not after the call, so the scene is rebuilt only once
  // SyncSaves reports back, with the currencies already marked dirty.
  SyncSaves::CheckAndResolveSaveConflicts([] {
    CurrencyMain::SetDirty(true);
    SceneLoader::RestartCurrent();
  });
}

}  // namespace

void SocialApiComponent::OnCreate() {
  ShowPlayer();
  onDeviceIdDisplay.Invoke({Device::UniqueId()});
  onVersionDisplay.Invoke({app().Config().version});
}

void SocialApiComponent::ShowPlayer() const {
  const auto player = SocialApiMain::GetLocalUserInfo(true);
  ifAuthenticated.Invoke(SocialApiMain::Authenticated());
  onUserNameUpdate.Invoke({player.userName});
  onUserIdDisplay.Invoke({player.id});
}

void SocialApiComponent::TrySingIn() {
  Debugger::Log("<SocialApiComponent> [TrySingIn] Start");
  SocialApiMain::Activate([self = Ref<SocialApiComponent>(this)](bool result) {
    Debugger::Log("<SocialApiComponent> [TrySingIn] Result: " + ToText(std::any(result)));
    // Authenticated() decides here, while `result` is only logged. AdoptAccount uses nothing of
    // the panel, so it runs even when the Ref tested below is empty.
    if (SocialApiMain::Authenticated()) AdoptAccount();
    if (self) self->ShowPlayer();
  });
}

void SocialApiComponent::EditLocalUserName(const std::string& name) {
  SocialApiMain::EditLocalUserName(name);
}

void SocialApiComponent::Rename(const std::string& typed) const {
  const std::string name(Trim(typed));
  // A name of spaces trims to nothing and is skipped. ShowPlayer runs all the same, which puts the
  // current name back in place of what was typed.
  if (!name.empty()) EditLocalUserName(name);
  ShowPlayer();
}

void SocialApiComponent::ShowBestScores() {
  SocialApiMain::ShowAllLeaderboards();
}

void SocialApiComponent::ShowLastMapRecords() {
  ShowMapRecords(MapsManager::LastMapName());
}

void SocialApiComponent::ShowMapRecords(const std::string& id) {
  if (MapsList::GetMap(id)) SocialApiMain::ShowLeaderboard(id);
}

}  // namespace zv
