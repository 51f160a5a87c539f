/*
 * Grants and announces dated events. An event's state is worked out on demand from server time,
 * its two dates and a saved record, so nothing has to be switched on or off when a window opens or
 * closes. When the menu comes up, DisplayAvailableEvent takes due events from Available to Parsed
 * by granting them, then announces one and marks it Shown. The list screen reads the same states,
 * and its rows can announce an event again.
 */
#include "progression/events/in_game_events.hpp"

#include "backend/clock/server_clock.hpp"
#include "economy/items/app_root.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/shop/shop_window.hpp"
#include "engine/core/describe.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/save/saving_storage.hpp"
#include "foundation/ui/pop_ups.hpp"

namespace zv {
namespace {

constexpr std::string_view kRewardPopUp = "RewardPopUp";
constexpr std::string_view kStatePrefix = "e_s_";

}  // namespace

// Negative once the end has passed, and zero when the end date is no date.
Duration InGameEvent::TimeLeft() const {
  const auto end = EndDate();
  return end ? *end - ServerTimePinger::GetDateTime() : Duration::zero();
}

// Both dates go into the key as raw text: id "gift" with dates "A" and "B" gives "e_s_gift_A_B".
// Rewriting a date in another format therefore also starts the event afresh, even if it means the
// same moment.
std::string InGameEvent::CalculatedId() const {
  return std::string(kStatePrefix) + id + "_" + _beginDate + "_" + _endDate;
}

EventState InGameEvent::State() const {
  return StateAt(ServerTimePinger::GetDateTime());
}

EventState InGameEvent::StateAt(DateTime now) const {
  const auto begin = BeginDate(), end = EndDate();
  // The window is checked before the save, so outside it the event reads NonAvailable whatever was
  // stored.
  if (!active || !begin || !end || now < *begin || now > *end) return EventState::NonAvailable;
  const auto saved = SavingStorage::TryGetValue(CalculatedId());
  // A stored name that doesn't parse counts as nothing stored, so the event reads Available and
  // its grant is due.
  const auto state = saved ? ParseEnum<EventState>(saved->info) : std::nullopt;
  return state.value_or(EventState::Available);
}

void InGameEvent::SetState(EventState state) const {
  // Saved with the filter by which ClearNotUsed finds the records again.
  SavingStorage::Save({CalculatedId(), EnumName(state), {std::string(InGameEventsStorage::kStateFilter)}},
                      SavePriority::Important, true);
}

void InGameEventsStorage::CompareLocalAndRemoteData(const SortedScriptable& remote) {
  // The cast throws std::bad_cast for another kind of asset, before the local events are touched.
  events = dynamic_cast<const InGameEventsStorage&>(remote).events;
}

InGameEventsStorage* InGameEventsStorage::Storage() {
  return GetStorage<InGameEventsStorage>("InGameEventsStorage");
}

// Without the asset it falls back to a list held in the program state, so callers get a reference
// they can loop over either way.
const std::vector<InGameEvent>& InGameEventsStorage::Events() {
  const InGameEventsStorage* storage = Storage();
  return storage ? storage->events : state<InGameEventsStorage>().events;
}

// Events already shown count too while their window is open, so true doesn't mean that something
// is left to announce.
bool InGameEventsStorage::DataAvailable() {
  return std::ranges::any_of(
      Events(), [](const InGameEvent& event) { return event.State() != EventState::NonAvailable; });
}

void InGameEventsStorage::ClearNotUsed() {
  for (const SaveContainer& saved : SavingStorage::TryGetValues({{std::string(kStateFilter), true}})) {
    // Records are matched by the full key with its dates. An event that is over but still listed
    // keeps its record.
    if (std::ranges::find(Events(), saved.id, &InGameEvent::CalculatedId) == Events().end())
      SavingStorage::Remove(saved.id);
  }
}

// The pointer leads into the list itself, so it must not be kept past CompareLocalAndRemoteData,
// which replaces the events.
const InGameEvent* InGameEventsStorage::GetEvent(std::string_view id) {
  const auto found = std::ranges::find(Events(), id, &InGameEvent::id);
  return found == Events().end() ? nullptr : &*found;
}

void InGameEventsStorage::Clear() {
  for (const InGameEvent& event : Events()) SavingStorage::Remove(event.CalculatedId());
}

bool InGameEventsMain::DisplayAvailableEvent() {
  if (!InGameEventsStorage::DataAvailable()) return false;
  InGameEventsStorage::ClearNotUsed();
  // The loop grants every due event but remembers only the first to announce; the others stay
  // Parsed and come up one per later call. With A Shown and B and C Available, this call grants B
  // and C and announces B, and the next announces C.
  const InGameEvent* first = nullptr;
  for (const InGameEvent& event : InGameEventsStorage::Events()) {
    const EventState state = event.State();
    if (state == EventState::NonAvailable || state == EventState::Shown) continue;
    // A Parsed event got its grant on an earlier call and waits only for its announcement.
    if (state == EventState::Available) {
      try {
        ParseEventAction(event);
      } catch (const std::exception& error) {
        // Its grant stays due: a corrected copy from the server grants it at a later start.
        Debugger::Error("<InGameEventsMain> [DisplayAvailableEvent] The event " + event.id +
                        " is skipped: " + error.what());
        // The failed event must not become the first: DisplayEvent would mark it Shown, and its
        // grant would never fall due again.
        continue;
      }
    }
    if (!first) first = &event;
  }
  if (!first) return false;
  DisplayEvent(*first);
  return true;
}

void InGameEventsMain::ParseEventAction(const InGameEvent& event) {
  SectionItemBase grant;
  grant.id = event.id;
  grant.action = event.action;
  grant.itemId = event.actionInfo;
  // A pack that fails half way would be granted in part, again at every start.
  MainVrelManager::CheckAction(grant);
  MainVrelManager::ParseAction(grant, SavePriority::NotImportant);
  // Marked only after the grant, so an exception above leaves the event Available.
  event.SetState(EventState::Parsed);
}

void InGameEventsMain::DisplayEvent(const InGameEvent& event) {
  if (event.displayPopUpName == kRewardPopUp) {
    if (const auto item = TotalItemsStorage::GetItem(event.actionInfo))
      ZVMarketplaceUI::ShowRewardPopUp(*item, event.displayName, event.description, {}, true);
  } else {
    MessageManager::GenerateMessage(
        event.displayName, event.description, {}, [] {}, 0, event.displayPopUpName);
  }
  event.SetState(EventState::Shown);
}

void InGameEventsUIMain::OnFirstRun() {
  // With nothing on, the base class doesn't run its first setup, and the listeners of onDisable
  // are told instead.
  if (InGameEventsStorage::DataAvailable()) return SectionFilterManager::OnFirstRun();
  onDisable.Invoke();
}

// The section is ignored, as there is one list for all events. Each row gets a copy, which stays
// valid when a server copy replaces the stored events.
ListItems InGameEventsUIMain::GetSectionItems(const std::string&) {
  ListItems items;
  for (const InGameEvent& event : InGameEventsStorage::Events()) {
    if (event.State() != EventState::NonAvailable) items.push_back(std::make_shared<InGameEvent>(event));
  }
  return items;
}

void InGameEventUiBlock::GenerateUI(const ListItem& info) {
  SectionBlock::GenerateUI(info);
  event = info.As<InGameEvent>();
}

void InGameEventUiBlock::DisplayEvent() const {
  if (event) InGameEventsMain::DisplayEvent(*event);
}

void InGameEventUiBlock::OnFrame() {
  // TimeLeft turns negative if the event ends while its row is still on screen, so the timer is
  // held at zero.
  if (event && timer)
    timer->text = ServerTimePinger::GenerateDisplayTime(std::max(event->TimeLeft(), Duration::zero()));
}

// Saves hold these names, so a renamed value would no longer match the states stored under the old
// one.
ZV_ENUM(EventState, NonAvailable, Available, Parsed, Shown);

ZV_DESCRIBE(InGameEvent, BaseItem) {
  ZV_FIELDS(_beginDate, _endDate, action, actionInfo, displayPopUpName);
}

ZV_DESCRIBE(InGameEventsStorage, SortedScriptable) {
  ZV_FIELDS(events);
}

ZV_DESCRIBE(InGameEventsUIMain, SectionFilterManager) {
  ZV_FIELDS(onDisable);
}

ZV_DESCRIBE(InGameEventUiBlock, SectionBlock) {
  ZV_FIELDS(timer);
  ZV_OPERATIONS(DisplayEvent);
}

}  // namespace zv
