/*
 * Spends, sets and refills counted items through named events. A disposer looks its event up in
 * the shared list, checks whether enough is left, applies the change and reports the outcome to a
 * callback or scene event. When too little is left, it offers a suitable pack for the shortfall.
 * Callbacks run within the call, and the lambdas that capture by reference rely on that.
 */
#include "economy/shop/consumables.hpp"

#include "economy/items/inventory.hpp"
#include "economy/shop/shop_window.hpp"
#include "engine/core/describe.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {
namespace {

// A negative amount takes items away.
void ChangeCount(const std::string& itemId, int amount) {
  CustomizationMain::AddItem(itemId, amount, "", SavePriority::Important);
  // A currency's balance and its count are one entry of the save record.
  if (std::ranges::count(MarketplaceItems::CurrencyItems(), itemId) > 0) CurrencyMain::SetDirty(true);
}

void Report(const MarketItemDisposer::Result& success, bool result) {
  // Callers may pass an empty callback.
  if (success) success(result);
}

}  // namespace

int DisposeItemEvent::ItemsLeft() const {
  return CustomizationMain::ItemCount(itemId);
}

bool DisposeItemEvent::Available() const {
  // A cost is a negative value: with 3 left and -5 the sum is -2, so it is refused. The sum is
  // made in 64 bits so that large counts can't overflow.
  return std::int64_t{ItemsLeft()} + value >= 0;
}

void DisposeItemEvent::Dispose() const {
  // Add changes the count by the value. Any other type sets the count to it: with 7 left and a
  // value of 3 the change is -4.
  ChangeCount(itemId, updateType == CurrencyUpdateType::Add ? value : value - ItemsLeft());
}

void DisposeItemEvent::RefreshStartValue() {
  // Returns before the timer is asked, so a sufficient count does not touch it.
  if (checkItemsLeft && ItemsLeft() >= startValue) return;
  // With checkItemsLeft the count is topped up: 2 left of a start value of 5 adds 3. Without it
  // the whole start value is added each time the timer allows.
  if (refreshTimer.Check(id)) ChangeCount(itemId, checkItemsLeft ? startValue - ItemsLeft() : startValue);
}

// The result points into the shared list, so a refill through it acts on the event itself. Null
// for an unknown id.
DisposeItemEvent* MarketItemDisposer::GetEvent(std::string_view id) {
  auto& events = MarketplaceItems::DisposeItemEvents();
  const auto event = std::ranges::find(events, id, &DisposeItemEvent::id);
  return event == events.end() ? nullptr : &*event;
}

void MarketItemDisposer::OnStart() {
  if (selectedEventId.empty()) return;
  RegisterListener();
  Refresh();
}

void MarketItemDisposer::Refresh() const {
  DisposeItemEvent* event = selectedEventId.empty() ? nullptr : GetEvent(selectedEventId);
  if (!event) return;
  // Refilled first, so the count shown next includes the refill.
  event->RefreshStartValue();
  ShowCount();
  // A cost of -5 is displayed as 5.
  onDisplayRequired.Invoke({std::abs(event->value)});
}

void MarketItemDisposer::ShowCount() const {
  if (const DisposeItemEvent* event = GetEvent(selectedEventId)) onDisplay.Invoke({event->ItemsLeft()});
}

void MarketItemDisposer::DisposeSeleceted() const {
  DisposeSeleceted([this](bool spent) { onDisposeFinished.Invoke(spent); });
}

void MarketItemDisposer::DisposeEvent(std::string_view id, const Result& success) const {
  const DisposeItemEvent* event = GetEvent(id);
  DisposeEvent(event, [&](bool spent) {
    // The new count goes out before the caller hears the result.
    if (event) onDisplay.Invoke({event->ItemsLeft()});
    Report(success, spent);
  });
}

void MarketItemDisposer::DisposeEvent(const DisposeItemEvent* event, const Result& success) {
  // This has to be settled here: CheckDispose reports a missing event as available, and the lambda
  // below would then dereference null.
  if (!event) return Report(success, false);
  CheckDispose(event, [&](bool available) {
    if (available) event->Dispose();
    Report(success, available);
  });
}

void MarketItemDisposer::SDisposeEvent(std::string_view id, const Result& success) {
  DisposeEvent(GetEvent(id), success);
}

void MarketItemDisposer::CheckDisposeSeleceted() const {
  CheckDispose(selectedEventId, [this](bool available) { onDisposeChecked.Invoke(available); });
}

void MarketItemDisposer::CheckDispose(std::string_view id, const Result& success) {
  CheckDispose(GetEvent(id), success);
}

void MarketItemDisposer::CheckDispose(const DisposeItemEvent* event, const Result& success) {
  const bool available = !event || event->Available();
  // The result is reported before the refill offer opens, so a caller's own reaction to the
  // refusal comes first.
  Report(success, available);
  if (!available) TryShowRefilPopUp(*event);
}

void MarketItemDisposer::TryShowRefilPopUp(const DisposeItemEvent& event) {
  // With a value of -5 and 2 left, 3 are missing, and the pack is sought for that number.
  const int shortfall = std::abs(event.value) - event.ItemsLeft();
  const Offer pack = MarketplaceMain::GenerateSuitableProduct(shortfall, event.itemId);
  // Without a suitable pack the player sees no offer; only the log tells of it.
  if (!pack) return Debugger::Log("<MarketItemDisposer> [TryShowRefilPopUp] item == null");
  Debugger::Log("<MarketItemDisposer> [TryShowRefilPopUp] item != null");
  const Ref<MarketplaceUI> window = MarketplaceUI::Instance();
  window->TryBuyItem(*pack, nullptr, MarketplaceUI::ReportFailure,
                     {pack->BaseItem(), "Not enough " + pack->displayName() + "!"});
}

ZV_DESCRIBE(MarketItemDisposer, Component) {
  ZV_FIELDS(selectedEventId, onDisposeFinished, onDisposeChecked, onDisplay, onDisplayRequired);
  ZV_OPERATIONS(SelectEvent, Refresh, CheckDisposeSeleceted);
  // Registered through a lambda because the name is overloaded; this picks the version without a
  // callback.
  type.Operation("DisposeSeleceted", [](MarketItemDisposer& disposer) { disposer.DisposeSeleceted(); });
}

}  // namespace zv
