/*
 * Spawns screens from scene text or templates and drives them as a player does, with taps, typed
 * text and the back key. The checks then compare the texts on screen, in order, and the callbacks
 * that were heard. Pop-ups need the message canvas in the scene before a message is generated.
 * Delays and animations are passed by running the game for a set time, so the durations in the
 * tests belong together with those in the calls.
 */
#include "engine/core/describe.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/settings/country_picker.hpp"
#include "foundation/ui/banner_notices.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "foundation/ui/section_list.hpp"
#include "foundation/ui/swipe_selector.hpp"
#include "support/keys.hpp"
#include "support/screenshot.hpp"
#include "support/spawn.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

using Texts = std::vector<std::string>;

TEST(PopUps, StackCountDownAndClose) {
  TestGame game;
  Spawn("{template: Launch/MessageCanvas}");
  std::string heard;
  const auto note = [&](const char* word) { return [&heard, word] { heard += word; }; };
  MessageManager::GenerateMessage("Below", "Wait for it", {}, note("below "), 3, "ErrorPopUp");
  // The flag on Leave makes that button close the pop-up, while Stay has none and leaves it open.
  MessageManager::GenerateMessage("Above", "Something <b>happened</b>.",
                                  {{"Stay", note("stay ")}, {"Leave", note("leave "), true}}, note("above "),
                                  0, "ErrorPopUp");
  Tap(game, "Stay");
  Screenshot(game, "pop_up.png");
  Tap(game, "Leave");
  // The pop-up's own close callback runs before that of the button which closed it.
  EXPECT_EQ(heard, "stay above leave ");
  // Below is on top now, and until its countdown ends it shows a number in place of a close
  // button.
  EXPECT_FALSE(CanTap(game, "Header/Close"));
  EXPECT_TRUE(ParseInt(TextOf(game, "Countdown")));

  game.Run(2);
  Tap(game, "Header/Close");
  EXPECT_EQ(heard, "stay above leave below ");

  game.ExpectError("No pop-up template Missing");
  MessageManager::GenerateMessage("", "", {}, nullptr, 0, "Missing");
  // A missing template is reported and shows nothing. The empty list also proves that both earlier
  // pop-ups are gone.
  EXPECT_EQ(ShownTexts(game), Texts());
}

TEST(PopUps, TheBackKeyClosesWhatIsOnTopAndOnlyThat) {
  TestGame game;
  Spawn("{template: Launch/MessageCanvas}");
  // Without a close callback a pop-up gets no close button. The next one passes an empty callback
  // and so has one.
  MessageManager::GenerateMessage("Stuck", "", {}, nullptr, 0, "ErrorPopUp");
  MessageManager::GenerateMessage(
      "Closable", "", {}, [] {}, 0, "ErrorPopUp");
  // Spawned last on the same canvas, so the window lies above both pop-ups and takes the first key
  // press.
  Object* window =
      Spawn("{Rect: {}, ShowHideWindow: {BodyRect: self, ScaleSpeed: 10}}", MessageManager::MesCanvas());
  game.Step();
  const auto headers = [&] {
    std::vector<std::string> shown;
    for (const InfoPopUP* popUp : Scenes::FindAll<InfoPopUP>()) shown.push_back(popUp->headerField->text);
    return shown;
  };

  Press(game, Key::escape);
  // The window shrinks before it is hidden, which takes some frames.
  game.Run(0.5);
  EXPECT_FALSE(window->ActiveSelf()) << "The window scaled out";
  EXPECT_EQ(headers(), (Texts{"Stuck", "Closable"}));
  Press(game, Key::escape);
  EXPECT_EQ(headers(), Texts{"Stuck"});
  // The key must not skip Stuck or force it shut.
  Press(game, Key::escape);
  EXPECT_EQ(headers(), Texts{"Stuck"}) << "It has no close button";
}

TEST(Countries, AChoiceIsFoundBySearchAndSurvivesARestart) {
  TestGame game;
  Spawn("{template: Launch/MessageCanvas}");
  // Before a choice is made the number code is 0.
  EXPECT_EQ(CultureExtenisons::GetCountryNumCode(CultureInfoStorage::LocalUserCountryInfo()), 0);
  Spawn("{CultureSelectManager: {}}")->Get<CultureSelectManager>()->ShowPopUp();
  game.Run(0.5);
  Screenshot(game, "countries.png");
  // The search ignores case, so GERM finds Germany and takes France off the list.
  Type(game, "Search", "GERM");
  EXPECT_FALSE(Shows(game, "France"));
  Tap(game, "Germany");
  // Choosing a country closes the pop-up by itself.
  EXPECT_EQ(MessageManager::LastPopUp(), nullptr);

  game.Restart();
  EXPECT_EQ(CultureInfoStorage::LocalUserCountryInfo().code, "DE");
  EXPECT_TRUE(CultureInfoStorage::LocalUserCountryInfo().FlagIcon());
}

/// Lists one item for each letter of the section's id.
class LetterList : public SectionFilterManager {
  ListItems GetSectionItems(const std::string& sectionID) override {
    std::vector<BaseItem> items(sectionID.size());
    for (std::size_t i = 0; i < items.size(); ++i)
      items[i].id = items[i].displayName = sectionID.substr(i, 1);
    return ToListItems(items);
  }
};
ZV_DESCRIBE(LetterList, SectionFilterManager) {}

TEST(SectionLists, ReuseAndSortTheirViews) {
  TestGame game;
  Object* screen = Spawn(R"(
    Canvas: {}
    LetterList: {content: Content, itemTemplate: Entry, sectionsFilters: [Long, Short], updateSorting: true}
    children:
      - {name: Long, SectionFilterBlock: {sectionID: cab}}
      - {name: Short, SectionFilterBlock: {sectionID: zy, OnActive: [Mark.SetActive: true]}}
      - {name: Mark, active: false}
      - name: Content
        children: [{name: Entry, active: false, Text: {}, SectionBlock: {headerField: self}}])");
  auto& list = *screen->Get<SectionFilterManager>();
  game.Step();
  // Views first appear in the order of the items, and are sorted when TrySortSections is called.
  EXPECT_EQ(ShownTexts(game), (Texts{"c", "a", "b"}));
  list.TrySortSections();
  EXPECT_EQ(ShownTexts(game), (Texts{"a", "b", "c"}));

  list.SelectFilter(list.sectionsFilters[1]);
  EXPECT_EQ(ShownTexts(game), (Texts{"z", "y"}));
  EXPECT_TRUE(screen->Find("Mark")->ActiveSelf());
  // The template and three views, made for the longer section. The shorter one reuses two of them
  // and hides the third, so nothing is created or destroyed.
  EXPECT_EQ(list.content->ChildCount(), 4);
}

TEST(Notices, WaitForTheirTurnAndShowMarkupLiterally) {
  TestGame game;
  Spawn("{Canvas: {}, children: [{template: Hud/Notices}]}");
  Spawn("{template: Launch/NoticeBanner}");
  game.Step();
  // There are four rows, newest on top, so the fifth text has to wait. The unclosed tag in the
  // fourth must show as plain text.
  for (const char* text : {"1", "2", "3", "<b>4", "5"}) ges_Main::Call("GetChatMessage", {"Ann", text});
  CasualMessages_Main::Send("First", "for three seconds", 3);
  CasualMessages_Main::Send("Second", "for three more", 3);
  game.Run(2);
  Screenshot(game, "notices.png");
  EXPECT_EQ(ShownTexts(game),
            (Texts{"Ann: <b>4", "Ann: 3", "Ann: 2", "Ann: 1", "First", "for three seconds"}));
  game.Run(2);
  // Banners take turns: at 4 s the first has had its three seconds and the second is up.
  EXPECT_TRUE(Shows(game, "Second"));
  game.Run(3.5);
  // At 7.5 s the first four rows have passed their seven seconds and the second banner has ended,
  // which leaves the text that waited.
  EXPECT_EQ(ShownTexts(game), Texts{"Ann: 5"});
}

TEST(SwipeSelector, GlidesToTheNearestEntryAndSelectsItOnce) {
  TestGame game;
  Object* screen = Spawn(R"(
    Canvas: {}
    SwipeSelector: {contentObject: Strip}
    children:
      - name: Strip
        Rect: {size: [500, 100], pos: [160, 0]}
        children: [{name: Fixed}, {name: A}, {name: B}, {name: C, SelectorElementEvents: {}}])");
  int selected = 0;
  screen->Find("C")->Get<SelectorElementEvents>()->OnSelect.Connect(screen, [&] { ++selected; });
  screen->Get<SwipeSelector>()->WaitingState(true);
  game.Run(1);
  // The strip is at rest for part of this second, and the frames spent there must not select the
  // entry again.
  EXPECT_EQ(selected, 1);
  // The strip starts at 160, between two entries, and has to stop exactly at 200. B is not the
  // selected entry and stays at half size.
  EXPECT_EQ(screen->Find("Strip")->Get<Rect>()->pos.x, 200);
  EXPECT_EQ(screen->Find("B")->LocalScale().x, 0.5f);
}

}  // namespace
}  // namespace zv
