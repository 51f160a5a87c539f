/*
 * Runs a spin of the wheel from the button to the prize. startSpin() shows an advertisement; if it
 * was watched, OnAdResult() records the time and starts the turning. Turn() carries it on frame by
 * frame until the wheel rests on a segment, whose name dropitem_id() looks up in kPrizes.
 * Meanwhile busy_ blocks a second spin and closing. The saved time of the last spin decides in
 * timeCheck() when the next one is allowed.
 */
#include "economy/shop/fortune_wheel.hpp"

#include <fmt/core.h>

#include "backend/clock/server_clock.hpp"
#include "economy/ads/ads_main.hpp"
#include "economy/customization/item_tiles.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/shop_window.hpp"
#include "engine/core/describe.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/log/analytics.hpp"

namespace zv {
namespace {

constexpr const char* kLastSpinId = "RouletteLastSpined";
constexpr float kStartSpeed = 3333;
// One random amount in this range comes off the speed in each frame, so a spin from 3333 takes
// between 176 frames (19 each) and 1667 (2 each) to run down.
constexpr int kLeastBraking = 2;
constexpr int kMostBraking = 19;
constexpr float kCreepSpeed = 40;
constexpr float kTickingSpeed = 900;
constexpr double kSecondsInHour = 3600;

/// What a segment gives.
struct Prize {
  enum class Kind { freeSpin, coins, cases };

  std::string_view segment;
  Kind kind;
  int amount = 0;
  const char* itemId = "";
};

// The names must match those of the segment objects, as a name without a row here pays nothing.
constexpr std::array kPrizes{
    Prize{"roulette (1)", Prize::Kind::freeSpin},
    Prize{"roulette (2)", Prize::Kind::coins, 100},
    Prize{"roulette (3)", Prize::Kind::cases, 1, "knife_case"},
    Prize{"roulette (4)", Prize::Kind::cases, 1, "gloves_case_1"},
    Prize{"roulette (5)", Prize::Kind::coins, 250},
    Prize{"roulette (6)", Prize::Kind::cases, 2, "knife_case"},
    Prize{"roulette (7)", Prize::Kind::cases, 2, "gloves_case_1"},
    Prize{"roulette (8)", Prize::Kind::coins, 500},
    Prize{"roulette (9)", Prize::Kind::cases, 3, "knife_case"},
    Prize{"roulette (10)", Prize::Kind::cases, 3, "gloves_case_1"},
};

/// The first moment of the calendar when there was none, or the entry is damaged.
DateTime LastSpin() {
  const auto entry = SavingStorage::TryGetValue(kLastSpinId);
  return entry ? DateTime::Parse(entry->info).value_or(DateTime()) : DateTime();
}

void SaveLastSpin(DateTime time) {
  SavingStorage::Save(SaveContainer{kLastSpinId, time.ToString()});
}

/// Gives the prize in words; nothing for an item that the catalogue lacks.
std::string GrantCases(const Prize& prize) {
  const auto item = TotalItemsStorage::Find(prize.itemId);
  if (!item) return {};
  CustomizationMain::AddItem(item->id, prize.amount, SectionName(item->typeInfo), SavePriority::NotImportant);
  ZVMarketplaceUI::ShowRewardPopUp(*item, "Drop:", item->displayName, {}, true);
  return fmt::format("{} × {}", prize.amount, item->displayName);
}

}  // namespace

ZV_DESCRIBE(RouletteScript, Component) {
  ZV_FIELDS(spin_btn, back_btn, spin_waitTime, onReadyToSpin, wheel_tr, center_arrow, meshcols, rotationSpeed,
            isRotate, cooldown, onSpinStarted, onSegmentPassed, onPrize);
  ZV_OPERATIONS(startSpin, closeSpin);
}

ZV_DESCRIBE(roulleteManager, Component) {
  ZV_FIELDS(parent_panel, wheelOpen_panel);
  ZV_OPERATIONS(openWheel);
}

bool RouletteScript::SpinAvailable() {
  return !StatesBasedActionManager::ConnectionProblems();
}

DateTime RouletteScript::ServerTime() {
  return ServerTimePinger::GetDateTime();
}

void RouletteScript::Logging(const std::string& action, const std::string& info,
                             const std::string& moreInfo) {
  am_Stratum::Event("Roulete", action, info + " (" + moreInfo + ")");
}

Duration RouletteScript::Cooldown() const {
  return FromSeconds(cooldown * kSecondsInHour);
}

void RouletteScript::OnEnable() {
  // OnDisable() lifts the block but leaves isRotate set, so a panel that is shown again in
  // mid-turn must be blocked anew.
  SetBusy(isRotate);
  timeCheck();
}

void RouletteScript::OnFrame() {
  // Turn() finds the segment by its collider, so the sizes are brought up to date before it runs.
  for (const auto& collider : meshcols) collider->size = Rect::Of(collider->object)->Size();
  timeCheck();
  if (isRotate) Turn();
}

bool RouletteScript::timeCheck() {
  // A last spin at 10:00, a cooldown of 4 hours and 12:30 now leave 1:30 to wait. Without a
  // recorded spin, the sum lies far in the past.
  const Duration left = LastSpin() + Cooldown() - ServerTime();
  const bool allowed = SpinAvailable() && left <= Duration::zero();
  spin_btn->interactable = allowed;
  onReadyToSpin.Invoke(allowed);
  if (!allowed) {
    spin_waitTime->text = SpinAvailable() ? ServerTimePinger::GenerateDisplayTime(left) : "No connection";
  }
  return allowed;
}

void RouletteScript::startSpin() {
  if (busy_ || !timeCheck()) return;
  Logging("StartSpin", "");
  // Set before the advertisement is asked for: set afterwards, it would undo the release by an
  // answer that came at once.
  SetBusy(true);
  AdsMain::ShowRewarded(Bind(this, [this](bool watched) { OnAdResult(watched); }));
}

void RouletteScript::OnAdResult(bool watched) {
  Logging("StartSpinAd", ToText(std::any(watched)));
  if (!watched) {
    SetBusy(false);
    return ShowErrorPopUp("Video wasnt loaded :(");
  }
  rotationSpeed = kStartSpeed;
  isRotate = true;
  // Even while the connection is in doubt: a spin left unrecorded would be a free one.
  SaveLastSpin(ServerTime());
  onSpinStarted.Invoke();
}

void RouletteScript::Turn() {
  BoxCollider2D* underPointer = BoxCollider2D::Probe(Vec2(center_arrow->Position()));
  if (rotationSpeed > 0) {
    rotationSpeed -= static_cast<float>(app().Rng().Range(kLeastBraking, kMostBraking + 1));
    wheel_tr->object->Rotate({0, 0, rotationSpeed * DeltaTime()});
    // A gap leaves lastPassed_ alone, so meeting the same collider again after it doesn't count as
    // new. The exchange also runs at high speed, which keeps the record current for when the
    // ticking begins.
    const bool isNew = underPointer && std::exchange(lastPassed_, underPointer) != underPointer;
    if (isNew && rotationSpeed < kTickingSpeed) onSegmentPassed.Invoke();
    return;
  }
  if (!underPointer) {
    // The wheel has stopped between segments. One frame's braking leaves the speed above -19, so
    // it becomes more than 21 and the wheel turns on; this repeats until a segment is under the
    // pointer.
    rotationSpeed += kCreepSpeed;
    return;
  }
  isRotate = false;
  SetBusy(false);
  dropitem_id(underPointer->object->Parent()->name);
  // Comes after the prize, since a free spin changes the saved time and the button should show
  // that at once.
  timeCheck();
}

void RouletteScript::dropitem_id(const std::string& segment) {
  Logging("DropedItem", segment);
  const auto prize = std::ranges::find(kPrizes, segment, &Prize::segment);
  if (prize == kPrizes.end()) return;
  switch (prize->kind) {
    case Prize::Kind::freeSpin:
      // Backdated by a whole cooldown: at 12:00 with 4 hours, the record says 08:00 and nothing is
      // left to wait.
      if (SpinAvailable()) SaveLastSpin(ServerTime() - Cooldown());
      return onPrize.Invoke("Another spin");
    case Prize::Kind::coins:
      CurrencyMain::UpdateCurrency(CostType::soft, CurrencyUpdateType::Add, prize->amount,
                                   SavePriority::NotImportant);
      return onPrize.Invoke(fmt::format("{} coins", prize->amount));
    case Prize::Kind::cases:
      if (const std::string words = GrantCases(*prize); !words.empty()) onPrize.Invoke(words);
  }
}

void RouletteScript::SetBusy(bool busy) {
  busy_ = busy;
  if (back_btn) back_btn->interactable = !busy;
  // Among the pop-ups it takes the back key as well as the fingers.
  if (busy && !shield_) shield_ = UIPanelLoader::Load("Wheel/Shield");
  if (!busy && shield_) std::exchange(shield_, nullptr)->Destroy();
}

void RouletteScript::closeSpin() {
  if (!busy_) object->Destroy();
}

void roulleteManager::openWheel() {
  // A closed panel that is still being destroyed counts as gone, so the wheel can be opened again
  // at once.
  if (!opened_ || opened_->IsBeingDestroyed()) opened_ = Instantiate(wheelOpen_panel, parent_panel);
}

}  // namespace zv
