/*
 * Checks events that grant items between two dates: how an event's state follows from its dates
 * and the saved value, and how one display both grants what is due and announces a single event.
 * The tests write event lines with Event, install them through List, call
 * InGameEventsMain::DisplayAvailableEvent, then look at the pop-ups, the number of Cleavers and
 * the saved state. The states lie in SavingStorage under a key that contains the dates, apart from
 * the event list, so a test can list events again and keep them.
 */
#include "progression/events/in_game_events.hpp"

#include <fmt/format.h>

#include "backend/clock/server_clock.hpp"
#include "economy/items/inventory.hpp"
#include "foundation/save/saving_storage.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using Texts = std::vector<std::string>;

/// A date text, that many hours from now on server time.
std::string HoursFromNow(double hours) {
  // Goes through seconds, so fractions and negative hours work: -0.5 is half an hour ago.
  return (ServerTimePinger::GetDateTime() + FromSeconds(hours * 3600)).ToString();
}

/// An event that grants `units` of the Cleaver, from an hour ago for `hoursLeft` more.
std::string Event(std::string_view id, int units = 1, double hoursLeft = 2,
                  std::string_view popUp = "ErrorPopUp") {
  // The id begins the display name, so the event `sale` has the header "sale is on", which the
  // tests look for. The dates become fixed text at this call.
  return fmt::format(
      "  - {{id: {0}, displayName: {0} is on, description: Take it, action: add;{1}, "
      "actionInfo: knife_cleaver, displayPopUpName: {2}, _beginDate: {3}, _endDate: {4}}}\n",
      id, units, popUp, HoursFromNow(-1), HoursFromNow(hoursLeft));
}

struct InGameEvents : testing::Test {
  // Spawning needs a running game; the member `game` is built before this body runs.
  InGameEvents() { Spawn("{template: Launch/MessageCanvas}"); }

  /// Puts these events in place of the packaged ones, as a server copy would.
  static void List(const std::string& events) {
    // The text is replaced first, because the next statement loads its copy from it.
    Resources::Replace("InGameEventsStorage", CookData("type: InGameEventsStorage\nevents:\n" + events));
    SortedScriptable::RegisterStorage(Resources::LoadCopy<InGameEventsStorage>("InGameEventsStorage"),
                                      typeid(InGameEventsStorage), false, true);
  }

  /// The headers of the open pop-ups, bottom first; and closes them.
  Texts TakeAnnouncements() {
    Texts headers;
    for (InfoPopUP* popUp : Scenes::FindAll<InfoPopUP>()) {
      headers.push_back(popUp->headerField->text);
      // Reading and closing go together, so the next call sees only pop-ups opened since this one.
      popUp->Close(true);
    }
    game.Step();
    return headers;
  }

  // Reads the inventory total, so units from several events add up.
  static int Cleavers() { return CustomizationMain::ItemCount("knife_cleaver"); }

  TestGame game;
};

TEST_F(InGameEvents, TheStateFollowsTheWindowTheSaveAndTheDates) {
  List(Event("sale"));
  const InGameEvent& sale = InGameEventsStorage::Events().at(0);
  // Dereferenced without a check, so the listed event must have dates that parse.
  const DateTime begin = *sale.BeginDate(), end = *sale.EndDate();
  // One unit of Duration to either side shows that both ends belong to the window: `begin` and
  // `end` themselves are Available.
  const Duration tick{1};
  const std::pair<DateTime, EventState> moments[] = {{begin - tick, EventState::NonAvailable},
                                                     {begin, EventState::Available},
                                                     {end, EventState::Available},
                                                     {end + tick, EventState::NonAvailable}};
  for (const auto& [moment, state] : moments) EXPECT_EQ(sale.StateAt(moment), state) << moment.ToIso();

  // The dates enter the key exactly as written, so changing either gives the event a new key.
  EXPECT_EQ(sale.CalculatedId(), "e_s_sale_" + sale._beginDate + "_" + sale._endDate);
  // Parsed and Shown are read back as saved, but a saved "Granted" reads as Available while the
  // window is open.
  for (const auto& [saved, read] :
       std::initializer_list<std::pair<const char*, EventState>>{{"Parsed", EventState::Parsed},
                                                                 {"Shown", EventState::Shown},
                                                                 {"Granted", EventState::Available}}) {
    SavingStorage::Save({sale.CalculatedId(), saved});
    EXPECT_EQ(sale.State(), read) << saved;
  }
  sale.SetState(EventState::Parsed);
  // The filter marks the entry as an event state. The clean-up tested below goes by it, not by the
  // key.
  EXPECT_EQ(SavingStorage::TryGetValue(sale.CalculatedId())->filters, Texts{"InGameEventState"});

  InGameEvent broken = sale;
  // A date that doesn't parse makes the event unavailable. It also changes the key, so nothing is
  // saved for this copy.
  broken._endDate = "soon";
  EXPECT_EQ(broken.State(), EventState::NonAvailable);
  InGameEvent retired = sale;
  // This copy keeps the key, and with it the saved Parsed, yet being inactive wins.
  retired.active = false;
  EXPECT_EQ(retired.State(), EventState::NonAvailable) << "whatever is saved";
}

TEST_F(InGameEvents, EveryDueEventIsGrantedAtOnceAndAnnouncedOneAStart) {
  // `later` and `ended` closed half an hour ago, so neither may be granted or announced, wherever
  // it stands in the list.
  List(Event("later", 1, -0.5) + Event("first") + Event("second", 2) + Event("ended", 1, -0.5));
  // Index 1 is `first`. Parsed means granted but not yet announced, so the display below announces
  // it without another unit and grants the two of `second`: 0 + 2 = 2.
  InGameEventsStorage::Events().at(1).SetState(EventState::Parsed);  // Granted, and the game closed.

  EXPECT_TRUE(InGameEventsMain::DisplayAvailableEvent());
  EXPECT_EQ(TakeAnnouncements(), Texts{"first is on"});
  EXPECT_EQ(Cleavers(), 2) << "only the second is granted";
  // `second` was granted by the call before, so this one only announces it and the count stays at
  // 2.
  EXPECT_TRUE(InGameEventsMain::DisplayAvailableEvent());
  EXPECT_EQ(TakeAnnouncements(), Texts{"second is on"});
  EXPECT_FALSE(InGameEventsMain::DisplayAvailableEvent());
  EXPECT_EQ(Cleavers(), 2);
}

TEST_F(InGameEvents, ADatedAnewEventStartsOverAndItsOldStateGoes) {
  List(Event("sale"));
  const std::string oldId = InGameEventsStorage::Events().at(0).CalculatedId();
  ASSERT_TRUE(InGameEventsMain::DisplayAvailableEvent());
  TakeAnnouncements();
  // No event has this key, but one of its two filters is that of the event states, which is enough
  // for the clean-up to remove it.
  SavingStorage::Save({"someone_else", "Shown", {"InGameEventState", "other"}});

  // The same id, ending in 48 hours instead of 2, gives another key. The event counts as new and
  // grants again: 1 + 1 = 2.
  List(Event("sale", 1, 48));
  EXPECT_TRUE(InGameEventsMain::DisplayAvailableEvent());
  EXPECT_EQ(TakeAnnouncements(), Texts{"sale is on"});
  EXPECT_EQ(Cleavers(), 2);
  EXPECT_FALSE(SavingStorage::TryGetValue(oldId));
  EXPECT_FALSE(SavingStorage::TryGetValue("someone_else"));
}

TEST_F(InGameEvents, AServerCopyReplacesThePackagedEvents) {
  Resources::Replace("InGameEventsStorage",
                     CookData("type: InGameEventsStorage\nevents:\n" + Event("a") + Event("b")));
  auto copy = std::make_shared<InGameEventsStorage>();
  copy->events = {InGameEvent{}};
  copy->events[0].id = "c";
  // The copy holds only `c`, so a size of 1 proves that the lists aren't merged; a merge with `a`
  // and `b` would give 3.
  SortedScriptable::RegisterStorage(copy, typeid(InGameEventsStorage), true, false);
  ASSERT_EQ(InGameEventsStorage::Events().size(), 1u);
  EXPECT_EQ(InGameEventsStorage::Events()[0].id, "c");
}

TEST_F(InGameEvents, AFailedGrantIsLoggedAndSkippedAndTheOthersGoOn) {
  game.ExpectError("The event broken is skipped");
  // The pack names a known and an unknown knife, quoted because its commas and brackets would
  // otherwise split the flow mapping. A pack is granted whole or not at all, so the one Cleaver
  // counted below comes from `fine`.
  List(
      "  - {id: broken, action: 'pack;knife_cleaver[1],no_such_knife[1]', actionInfo: knife_cleaver,"
      " displayPopUpName: ErrorPopUp, _beginDate: " +
      HoursFromNow(-1) + ", _endDate: " + HoursFromNow(1) + "}\n" + Event("fine"));
  EXPECT_TRUE(InGameEventsMain::DisplayAvailableEvent());
  EXPECT_EQ(TakeAnnouncements(), Texts{"fine is on"});
  EXPECT_EQ(Cleavers(), 1) << "nothing of the broken pack";
  // Still Available, not Parsed or Shown, so a failed grant isn't recorded as done.
  EXPECT_EQ(InGameEventsStorage::GetEvent("broken")->State(), EventState::Available);
}

TEST_F(InGameEvents, ARewardPopUpForAMissingItemIsGrantedAndShowsNothing) {
  List(Event("gift", 1, 2, "RewardPopUp") + Event("ghost", 1, 2, "RewardPopUp"));
  // The second names an item that the catalogue lacks.
  auto storage = std::make_shared<InGameEventsStorage>(*InGameEventsStorage::Storage());
  // Changes a copy of the storage; the game sees it only once it is registered below.
  storage->events[1].actionInfo = "retired_item";
  storage->events[1].action = "remove;if_exist";
  SortedScriptable::RegisterStorage(storage, typeid(InGameEventsStorage), false, true);

  EXPECT_TRUE(InGameEventsMain::DisplayAvailableEvent());
  EXPECT_EQ(TakeAnnouncements(), Texts{"gift is on"});
  EXPECT_EQ(Cleavers(), 1);
  // True although no pop-up opens: the event is handled and saved as Shown, so the next call finds
  // nothing left.
  EXPECT_TRUE(InGameEventsMain::DisplayAvailableEvent());
  EXPECT_EQ(TakeAnnouncements(), Texts());
  EXPECT_EQ(InGameEventsStorage::GetEvent("ghost")->State(), EventState::Shown);
  EXPECT_FALSE(InGameEventsMain::DisplayAvailableEvent());
}

}  // namespace
}  // namespace zv
