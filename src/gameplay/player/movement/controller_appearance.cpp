// How a player looks, here and on the other players' screens.
#include "economy/customization/loadout.hpp"
#include "engine/render/world_picture.hpp"
#include "engine/ui/text.hpp"
#include "foundation/log/debugger.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/slow_motion.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/states/states_controller.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/rank/ranks.hpp"

namespace zv {
namespace {

constexpr double kHitSplashSeconds = 1;

// Filters section names that arrive from other players. The name is compared with WeaponTypes
// through the SectionName projection, and one that matches none is logged and refused, so it does
// not reach ShowWeapon.
bool IsWeaponSection(const std::string& section) {
  const bool known = std::ranges::count(CustomizationMain::WeaponTypes, section, SectionName) > 0;
  if (!known)
    Debugger::Warning("<VRelController> [SelectWeapon] Another player holds no known kind of weapon");
  return known;
}

// The default speed goes in as the normal value, so the animator keeps its own pace when no slow
// motion manager exists.
void FollowSlowMotion(StatesController& states) {
  if (!states.animator) return;
  states.SetAnimatorSpeedMultiplier(
      SlowMotionManager::TryGetParameter(kAnimationSensivity, states.DefaultAnimatorSpeed()));
}

}  // namespace

SelectedItemsController* VRelController::CustomizationControl() const {
  return object->Get<SelectedItemsController>();
}

CustomizationManager* VRelController::CustomManager() const {
  return object->GetInChildren<CustomizationManager>(true);
}

// Searches the children for the controller flagged as baseController and keeps it in states_. A
// failed search leaves null there, so the next call searches again.
StatesController* VRelController::MStatesController() {
  if (states_) return states_;
  const auto all = object->GetAllInChildren<StatesController>(true);
  const auto base = std::ranges::find(all, true, &StatesController::baseController);
  return states_ = base == all.end() ? nullptr : *base;
}

void VRelController::UpdateState(std::string_view name) {
  using Cluster = StatesController::StateType;
  constexpr std::array kMoves{"idle", "run", "backRun", "jump", "landing"};
  // Recorded before the lookup, so the name is kept even when no states controller is found.
  movementState_ = name;
  StatesController* states = MStatesController();
  if (!states) return;
  if (std::ranges::count(kMoves, name) > 0) states->SetState(Cluster::Mooving, std::string(name));
  // Reactions are a cluster apart from movement: a death leaves the movement state as it was, and
  // the respawn clears the reaction.
  if (name == "death") states->SetState(Cluster::Reactions, "death");
  if (name == "respawn") states->SetState(Cluster::Reactions, "none");
}

void VRelController::UpdateAnimationSpeed() {
  // This call also fills states_, which the lines below dereference.
  if (!MStatesController()) return;
  FollowSlowMotion(*states_);
  for (const auto& child : states_->ChildControllers) {
    if (child) FollowSlowMotion(*child);
  }
}

void VRelController::ShowNickName() const {
  const auto* view = object->Get<NetworkView>();
  if (view && txt_nickname) txt_nickname->text = view->Owner().nick;
}

// On the owner's copy the generated loadout is kept as text for TotalSync and the argument goes
// unread. On the other copies the argument is what gets applied.
void VRelController::setSkinsIDs(const std::string& info) {
  SelectedItemsController* loadout = CustomizationControl();
  if (!loadout) return;
  if (IsMine()) {
    LocalCustomizationInfo = loadout->Generate();
  } else {
    loadout->Generate(info);
  }
}

void VRelController::setRankIDs(int experience) const {
  if (IsMine() || !_rankUI) return;
  // A negative experience counts as 0, so -50 shows the same rank as 0.
  _rankUI->sprite = RanksManager::GenerateIcon(RanksManager::CalculateRank(std::max(experience, 0)));
}

// Runs on both sides of the network. The owner's copy records the choice and announces it; the
// other copies get here through the RPC handlers and send nothing on, so a choice does not echo.
void VRelController::SelectWeapon(const std::string& section) {
  if (IsMine()) {
    LocalSelectedWeapon = section;
    TellOthers("RPC_SyncSelectedWeapon", {section});
  }
  if (!CustomizationControl()) return;
  CustomizationControl()->ShowWeapon(section);
  UpdateState("idle");
}

void VRelController::TotalSync() const {
  TellOthers("RPC_SyncTotal", {LocalCustomizationInfo, LocalSelectedWeapon, RanksManager::CurrentExp()});
}

void VRelController::InitResources() {
  if (!IsMine()) return;
  setSkinsIDs("");
  setRankIDs(RanksManager::CurrentExp());
  SelectWeapon(CustomizationMain::LastSection());
  // Has to come last: setSkinsIDs and SelectWeapon fill the two Local fields that it sends.
  TotalSync();
}

void VRelController::wrupdate() {
  if (!wrUI) return;
  wrUI->text = kNoRecord;
  // ShowResult takes a set flag to mean that the board had no record, so the answer for an earlier
  // request must not outlive a new one.
  emptyBoard_ = false;
  const auto show = [this](const std::string& record) {
    emptyBoard_ = MapsManager::NoTime(record);
    if (wrUI) wrUI->text = "WR: " + record;
  };
  MapsManager::TryGetMapWorldRecord(MapsManager::LastMapName(), Bind(this, show));
}

void VRelController::openRecords() const {
  if (IsMine()) MapsManager::ShowRecords(MapsManager::LastMapName());
}

// Does nothing unless this is the owner's copy and the player is in a room, so callers need not
// check either.
void VRelController::TellOthers(const std::string& method, Value::List arguments) const {
  if (!IsMine() || !MultiplierMainManager::IsInRoom()) return;
  MultiplierMainManager::SendRPC(object, method, RpcTarget::others, std::move(arguments));
}

// True only on a copy of somebody else's player, and only when the call came from that player's
// owner. Without a NetworkView the call is refused.
bool VRelController::CalledByRemoteOwner() const {
  const auto* view = object->Get<NetworkView>();
  return !IsMine() && view && view->SentByOwner();
}

void VRelController::RPC_SyncTotal(const std::string& loadout, const std::string& section, int experience) {
  // Checked before anything is applied, so an unknown section also keeps out the loadout and the
  // rank sent with it.
  if (!CalledByRemoteOwner() || !IsWeaponSection(section)) return;
  setSkinsIDs(loadout);
  SelectWeapon(section);
  setRankIDs(experience);
}

void VRelController::RPC_SyncSelectedWeapon(const std::string& section) {
  if (CalledByRemoteOwner() && IsWeaponSection(section)) SelectWeapon(section);
}

void VRelController::RPC_SyncSkins(const std::string& loadout) {
  if (CalledByRemoteOwner()) setSkinsIDs(loadout);
}

void VRelController::RPC_SyncRank(int experience) const {
  if (CalledByRemoteOwner()) setRankIDs(experience);
}

void VRelController::RPC_TakeItBoy() {
  if (!IsMine()) return;
  object->SetPosition(object->Position() + kUp);
  if (hit_splash) StartRoutine(ShowHitSplash());
}

Routine VRelController::ShowHitSplash() {
  hit_splash->SetActive(true);
  co_await Wait(kHitSplashSeconds);
  hit_splash->SetActive(false);
}

}  // namespace zv
