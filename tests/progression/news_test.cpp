/*
 * Checks the news list, which shows the active entries whose ids aren't yet stored as shown, and
 * the buttons on them. The fixture installs four entries, and the tests open the list with
 * TryShowLatest, then read or tap it. The shown ids are kept in StoredSettings as one text joined
 * by semicolons, which decides whether the list opens again.
 */
#include "progression/menu/news.hpp"

#include "engine/storage/stored_settings.hpp"
#include "progression/menu/menu_shell.hpp"
#include "support/note_taker.hpp"
#include "support/spawn.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

using Texts = std::vector<std::string>;

struct News : testing::Test {
  News() { Configure(); }

  // Apart from the constructor, because a test that restarts the game has to set up the canvas and
  // the entries again.
  static void Configure() {
    Spawn("{template: Launch/MessageCanvas}");
    Resources::Replace("NewsStorage", CookData(R"(
type: NewsStorage
news:
  - {id: a, displayName: Apples, actions: [{displayName: Shop, value: GoToSection;shop}, {displayName: Ok, value: Close}]}
  - {id: b, displayName: Bananas, active: false}
  - {id: a, displayName: Again apples}
  - {id: c, displayName: Cherries, actions: [{displayName: Nowhere, value: GoToSection}]}
)"));
  }

  /// The titles of the entries that the open news list, and whether it opened.
  Texts Shown() {
    game.Step();
    Texts titles;
    for (const auto* block : Scenes::FindAll<NewsBlock>()) titles.push_back(block->headerField->text);
    return titles;
  }

  TestGame game;
};

TEST_F(News, EachActiveEntryIsShownOnceAndTheIdsOutliveTheRun) {
  ASSERT_TRUE(NewsManager::TryShowLatest());
  EXPECT_EQ(Shown(), (Texts{"Apples", "Again apples", "Cherries"}));
  // Both entries with the id `a` are shown, as neither was stored when the list opened, but the id
  // is stored once.
  EXPECT_EQ(StoredSettings::GetString(NewsStorage::kShownKey), "a;c");
  MessageManager::LastPopUp()->Close();
  EXPECT_FALSE(NewsManager::TryShowLatest());

  // Begins a new run, in which the stored ids must still hold the news back.
  game.Restart();
  game.Enter();
  Configure();
  EXPECT_FALSE(NewsManager::TryShowLatest());
  // Switched on later, the entry that was never shown comes on its own.
  auto storage = std::make_shared<NewsStorage>(*NewsStorage::Storage());
  // With every entry active, `a` and `c` are filtered out as stored, and `b` is added at the end
  // of the text.
  for (auto& entry : storage->news) entry.active = true;
  SortedScriptable::RegisterStorage(storage, typeid(NewsStorage), false, true);
  ASSERT_TRUE(NewsManager::TryShowLatest());
  EXPECT_EQ(Shown(), Texts{"Bananas"});
  EXPECT_EQ(StoredSettings::GetString(NewsStorage::kShownKey), "a;c;b");
}

TEST_F(News, AButtonOpensItsSectionIfItNamesOneAndAlwaysClosesTheNews) {
  // The menu has nothing to greet with.
  Resources::Replace("InGameEventsStorage", CookData("{type: InGameEventsStorage, events: []}"));
  // With all ids stored, no news can open before the loop asks for it.
  StoredSettings::SetString(NewsStorage::kShownKey, "a;b;c");
  NoteTaker* notes = SpawnWithNotes("UIMain: {sections: [{path: shop, open: [self.Note: shop]}]}");
  game.Step();
  for (const char* button : {"Ok", "Nowhere", "Shop"}) {
    // Each opening stores the ids again, so without this the next TryShowLatest would return
    // false.
    StoredSettings::DeleteKey(NewsStorage::kShownKey);
    ASSERT_TRUE(NewsManager::TryShowLatest());
    ASSERT_TRUE(Tap(game, button));
    game.Step();
    EXPECT_FALSE(Scenes::FindFirst<NewsManager>()) << button;
  }
  // Taken once for all three buttons: a single `shop` shows that Ok and Nowhere opened no section.
  EXPECT_EQ(notes->Take(), "shop");
}

}  // namespace
}  // namespace zv
