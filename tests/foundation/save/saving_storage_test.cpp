/*
 * Checks the player's saves from a call on SavingStorage to the JSON text in StoredSettings and
 * back. A save updates the entries, stamps the time, writes the text and then tells the registered
 * listeners, unless its priority is NoSync. TryResync takes the other direction and merges a
 * server's text into the local entries, or hands the local text back to be sent. The fixture's
 * clock starts at a fixed time, so stamps can be compared to the fraction of a second.
 */
#include "foundation/save/saving_storage.hpp"

#include <gmock/gmock.h>

#include "engine/storage/stored_settings.hpp"
#include "foundation/log/analytics.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using testing::ElementsAre;
using Entry = SaveContainer;

struct ChangeLog : Tracked, ISaveChangeListener {
  void SavesChanged(const std::string& info, SavePriority priority) override {
    // The text has to be stored before listeners are told, since what they receive is compared
    // with the stored text at that moment.
    EXPECT_EQ(info, StoredSettings::GetString("SavingStorage"));
    priorities.push_back(priority);
  }
  std::vector<SavePriority> priorities;
};

struct SaveRecord : testing::Test {
  TestGame game{{.clock = std::make_shared<SteppedClock>(*DateTime::Parse("2025-03-07T16:05:09.25Z"))}};
};

TEST_F(SaveRecord, IsStoredInItsExactFormAndReadBack) {
  // Reading before the first save gives the default date and no entries, and must not write the
  // key.
  EXPECT_EQ(SavingStorage::FormatedData(), R"({"lastChange":"0001-01-01T00:00:00","saves":[]})");
  EXPECT_FALSE(StoredSettings::HasKey("SavingStorage"));

  const std::vector<Entry> entries{{"country", "é\"\n"}, {"kunai", "1", {"knife", "selected"}}};
  SavingStorage::Save(entries);
  game.Restart();
  // Quotes and line breaks are escaped, while the accented letter is stored as it is.
  EXPECT_EQ(
      StoredSettings::GetString("SavingStorage"),
      R"({"lastChange":"2025-03-07T16:05:09.25Z","saves":[{"id":"country","info":"é\"\n","filters":[]},)"
      R"({"id":"kunai","info":"1","filters":["knife","selected"]}]})");
  EXPECT_EQ(SavingStorage::Data().saves, entries);
}

TEST_F(SaveRecord, FiltersAreReplacedOnlyOnRequest) {
  // The same id twice in one call makes one entry: the later info wins, but the filters of the
  // first stay.
  SavingStorage::Save(std::vector<Entry>{{"a", "1", {"old"}}, {"a", "2", {"new"}}});
  EXPECT_THAT(SavingStorage::Data().saves, ElementsAre(Entry{"a", "2", {"old"}}));
  // The last argument asks for the filters to be replaced as well.
  SavingStorage::Save(Entry{"a", "3", {"new"}}, SavePriority::Important, true);
  EXPECT_EQ(SavingStorage::TryGetValue("a"), (Entry{"a", "3", {"new"}}));
  EXPECT_FALSE(SavingStorage::TryGetValue("A"));
}

TEST_F(SaveRecord, QueriesNeedOneTermAndEveryStrictOne) {
  SavingStorage::Save(std::vector<Entry>{
      {"a", "", {"knife"}}, {"b", "", {"knife", "selected"}}, {"c", "", {"skin", "selected"}}, {"d", ""}});
  // The flag marks a strict term. An entry needs at least one matching term of either kind, and
  // must have all the strict ones. In the third case c has no knife but matches through selected,
  // while a has knife and fails for want of selected. An empty query matches no term and so finds
  // nothing, and d, without filters, is never found.
  const std::pair<std::vector<SaveFilter>, std::string> cases[] = {
      {{}, ""},
      {{{"knife", false}, {"skin", false}}, "abc"},
      {{{"knife", false}, {"selected", true}}, "bc"},
      {{{"knife", true}, {"selected", true}}, "b"},
  };
  for (const auto& [filters, expected] : cases) {
    std::string found;
    for (const Entry& entry : SavingStorage::TryGetValues(filters)) found += entry.id;
    EXPECT_EQ(found, expected);
  }
}

TEST_F(SaveRecord, ListenersHearOfRealChangesThatAreToBeSynced) {
  ChangeLog log;
  // Registering twice must not double the notices, and the temporary listener below is destroyed
  // at once, so it must drop out of the list by itself.
  log.RegisterListener();
  log.RegisterListener();
  std::make_unique<ChangeLog>()->RegisterListener();

  SavingStorage::RemoveAll();
  SavingStorage::Save(Entry{"a", "1"}, SavePriority::NoSync);
  SavingStorage::Remove("absent");
  SavingStorage::Save(std::vector<Entry>{{"b", "1"}, {"c", "1"}}, SavePriority::NotImportant);
  SavingStorage::Remove("a");
  EXPECT_EQ(SavingStorage::Data().saves.size(), 2u);
  SavingStorage::RemoveAll();
  // The three notices come from saving b and c, which counts as one change, from removing a, and
  // from the last RemoveAll. Emptying an empty storage, a NoSync save and removing an absent id
  // stay silent.
  EXPECT_THAT(log.priorities,
              ElementsAre(SavePriority::NotImportant, SavePriority::Important, SavePriority::Important));
}

TEST_F(SaveRecord, TheServersCopyIsMergedUnlessItIsOlder) {
  const std::vector<Entry> local{{"both", "1", {"mine"}}, {"local", "1"}};
  // A merge takes the server's info for a shared id but keeps the local filters. New ids go to the
  // end with their own filters.
  const std::vector<Entry> merged{{"both", "2", {"mine"}}, {"local", "1"}, {"remote", "3", {"theirs"}}};
  const struct {
    std::string date;
    bool force, merges;
  } cases[] = {{"2025-03-07T16:05:09Z", false, false},
               {"2025-03-07T16:05:09Z", true, true},
               {"2025-03-07T16:05:09.25", false, true}};

  for (const auto& [date, force, merges] : cases) {
    SavingStorage::SaveTotal({.saves = local}, SavePriority::NoSync);
    ChangeLog log;
    log.RegisterListener();
    std::string resent;
    SavingStorage::TryResync(R"({"lastChange":")" + date +
                                 R"(","saves":[{"id":"remote","info":"3","filters":["theirs"]},)"
                                 R"({"id":"both","info":"2","filters":["theirs"]}]})",
                             [&](const std::string& text) { resent = text; }, force);
    EXPECT_EQ(SavingStorage::Data().saves, merges ? merged : local) << date;
    // A refused copy is answered with the local text, a merged one with nothing. Neither notifies
    // the listeners.
    EXPECT_EQ(resent, merges ? "" : SavingStorage::FormatedData());
    EXPECT_TRUE(log.priorities.empty());
  }
}

TEST_F(SaveRecord, UnreadableTextIsReportedAndNothingIsLost) {
  game.AllowError("");
  const std::string damaged = R"({"saves":[{"id":"soft","info":"9000")";
  StoredSettings::SetString("SavingStorage", damaged);
  EXPECT_TRUE(SavingStorage::Data().saves.empty());
  ASSERT_EQ(am_Stratum::Queue().size(), 1u);
  EXPECT_EQ(am_Stratum::Queue()[0].Label, "[JsonManager]<TryConvertJsonToObject>");
  EXPECT_TRUE(am_Stratum::Queue()[0].value.starts_with(damaged + "\n"));

  // This save writes over the damaged text, which must by then have been put aside under its own
  // key.
  SavingStorage::Save(Entry{"a", "1"});
  // The copies are forced, so it is their content and not their date that keeps them from
  // replacing the entry.
  for (const char* copy : {"null", "", R"({"saves":5})"}) SavingStorage::TryResync(copy, {}, true);
  game.Restart();
  EXPECT_EQ(StoredSettings::GetString("SavingStorage.unreadable"), damaged);
  EXPECT_THAT(SavingStorage::Data().saves, ElementsAre(Entry{"a", "1"}));
}

}  // namespace
}  // namespace zv
