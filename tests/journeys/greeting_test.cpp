/*
 * Starts the same game several times over and checks what meets the player in the menu: at most
 * one greeting for each run, first the event, then the news, then the rating prompt, then nothing.
 * Restart keeps the inventory and the stored settings, so the number and order of runs within a
 * test decide what is expected. Greetings takes a snapshot of what is open, and the tests compare
 * it as a whole, so an extra pop-up fails them too. The remaining tests cover the ways out of a
 * greeting: its buttons, the way back from a run, and a vote.
 */
#include <fstream>

#include "economy/items/inventory.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "progression/menu/vote_prompt.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

using Texts = std::vector<std::string>;

constexpr std::string_view kPrompt = "rating prompt";

/// What greets the player: the headers of the open pop-ups and the rating prompt, bottom first.
Texts Greetings() {
  Texts shown;
  // The prompt is not an InfoPopUP, so the loop below would miss it.
  if (Scenes::FindFirst<vt_Component>()) shown.emplace_back(kPrompt);
  for (const InfoPopUP* popUp : Scenes::FindAll<InfoPopUP>()) shown.push_back(popUp->headerField->text);
  return shown;
}

/// Takes each picture at the two sizes that are hardest on a pop-up, and returns to the usual one.
void Pictures(TestGame& game, const std::string& name) {
  game.Run(1);
  Screenshot(game, name + "_4x3.png", {{1024, 768}});
  Screenshot(game, name + ".png", {{1280, 720}});
}

std::string ReadFile(const std::filesystem::path& path) {
  // A file that can't be opened reads as an empty text, so the check for its content fails and
  // nothing is thrown.
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(GreetingJourney, EachOfTheFirstRunsGreetsWithOneThingAndTheEventGrantsOnce) {
  TestGame game;
  ASSERT_TRUE(LaunchToGreeting(game));
  EXPECT_EQ(Greetings(), Texts{"Welcome, runner!"});
  EXPECT_TRUE(Shows(game, "Your first knife, the Cleaver"));
  // Already granted while the pop-up is open: Equip only selects the knife.
  EXPECT_EQ(CustomizationMain::ItemCount("knife_cleaver"), 1);
  Pictures(game, "greeting_event");
  ASSERT_TRUE(Tap(game, "Equip"));
  EXPECT_TRUE(CustomizationMain::IsSelected("knife_cleaver"));

  game.Restart();
  ASSERT_TRUE(LaunchToGreeting(game));
  EXPECT_EQ(Greetings(), Texts{"News"});
  for (const char* title : {"Races are open", "Three cases in the shop", "New to the jumps?"})
    EXPECT_TRUE(Shows(game, title));
  Pictures(game, "greeting_news");
  Press(game, Key::escape);
  // Closing the news must not bring up the next greeting in the same run.
  EXPECT_EQ(Greetings(), Texts());

  game.Restart();
  ASSERT_TRUE(LaunchToGreeting(game));
  EXPECT_EQ(Greetings(), Texts{std::string(kPrompt)});
  EXPECT_EQ(StoredSettings::GetInt(vt_Main::kLaunchesKey), 0) << "Both checks of a run count it once";
  Pictures(game, "greeting_vote");
  // Puts the prompt away without a vote; the next run must still start without any greeting.
  Press(game, Key::escape);
  game.Run(1);
  EXPECT_EQ(Greetings(), Texts());
  EXPECT_TRUE(CanTap(game, "SoloButton"));

  game.Restart();
  ASSERT_TRUE(LaunchToGreeting(game));
  EXPECT_EQ(Greetings(), Texts());
  EXPECT_EQ(CustomizationMain::ItemCount("knife_cleaver"), 1);
  // The log is counted over all four runs, so this shows that no restart granted the event again.
  EXPECT_EQ(game.TimesLogged("[ParseAction] welcome,"), 1);
}

TEST(GreetingJourney, TheEventsScreenCountsDownAndShowsTheEventAgainWithoutAGrant) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game) && Tap(game, "EventsButton"));
  const std::string left = TextOf(game, "EventList/Left");
  EXPECT_TRUE(Contains(left, " days ")) << left;
  game.Run(2);
  // Two seconds must change the text, so the countdown is live and not only written when the
  // screen opens.
  EXPECT_NE(TextOf(game, "EventList/Left"), left);
  Pictures(game, "events_screen");

  ASSERT_TRUE(Tap(game, "EventList/Show"));
  EXPECT_EQ(Greetings(), Texts{"Welcome, runner!"});
  ASSERT_TRUE(Tap(game, "Take"));
  // The event was granted on the way to the menu. Showing it again must leave the knife at one.
  EXPECT_EQ(CustomizationMain::ItemCount("knife_cleaver"), 1);
  EXPECT_EQ(game.TimesLogged("[ParseAction] welcome,"), 1);
  Press(game, Key::escape);
  EXPECT_TRUE(CanTap(game, "SoloButton"));
}

/// Leaves a run for the menu, and waits for what greets the player there.
bool BackToMenu(TestGame& game) {
  Press(game, Key::escape);
  const bool back = Tap(game, "Exit to menu") && game.RunUntilScene("Menu");
  // Gives a greeting a few frames to open, so that the callers can read it at once.
  game.Step(3);
  return back;
}

TEST(GreetingJourney, NewsAfterARunKeepTheMenuAtHomeAndTheirButtonsLeadOn) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game) && Tap(game, "SoloButton") && StartMap(game, "first_steps"));
  ASSERT_TRUE(BackToMenu(game));
  EXPECT_EQ(Greetings(), Texts{"News"});
  EXPECT_FALSE(FindShown(game, "SoloScreen")) << "The way back waits behind the news";
  ASSERT_TRUE(Tap(game, "To the cases"));
  game.Step(3);
  EXPECT_EQ(Greetings(), Texts());
  EXPECT_EQ(TextOf(game, "ScreenTitle"), "Shop");
  EXPECT_TRUE(FindShown(game, "CasesTab/Selected"));
  // All three news count as shown, although only one button was tapped.
  EXPECT_EQ(StoredSettings::GetString("ShownNewsInfo"), "races_open;three_cases;first_jumps");

  ASSERT_TRUE(StartMap(game, "first_steps") && BackToMenu(game));
  EXPECT_EQ(Greetings(), Texts());
  // The second run began from the shop, and with no news in the way the menu returns there.
  EXPECT_EQ(TextOf(game, "ScreenTitle"), "Shop");
  game.Restart();
  ASSERT_TRUE(LaunchToGreeting(game));
  // A second launch would show the news, but they were seen after the run.
  EXPECT_EQ(Greetings(), Texts());
}

TEST(GreetingJourney, FiveStarsOpenTheStoresReviewAndAnyVoteEndsThePrompts) {
  for (const int stars : {5, 2}) {
    SCOPED_TRACE(stars);
    TestGame game;
    // Two runs use up the event and the news, so the third launch brings the prompt.
    for (int run = 0; run < 2; ++run) {
      ASSERT_TRUE(LaunchToMenu(game));
      game.Restart();
    }
    ASSERT_TRUE(LaunchToGreeting(game));
    ASSERT_TRUE(Tap(game, "Star" + std::to_string(stars)));
    EXPECT_EQ(StoredSettings::GetInt(vt_Main::kVoteKey), stars);
    if (stars == 5) {
      ASSERT_TRUE(game.RunUntil([&] { return Shows(game, "Review ZU VREL"); }));
      EXPECT_FALSE(CanTap(game, "Post")) << "A review needs stars";
      // The review has stars of its own: the prompt got 5 and the review gets 4, and the stored
      // line must hold the 4, with the tags as typed.
      ASSERT_TRUE(Tap(game, "Star4") && Type(game, "Comment", "Smooth <b>jumps</b>"));
      Pictures(game, "review_dialog");
      ASSERT_TRUE(Tap(game, "Post"));
      EXPECT_TRUE(game.RunUntil([&] { return game.TimesLogged("Review Flow Launched Success") == 1; }));
      EXPECT_TRUE(
          Contains(ReadFile(game.DataDir() / "reviews.jsonl"), R"("stars":4,"text":"Smooth <b>jumps</b>")"));
    }
    // Only five stars lead to the review; two stars go straight to the thanks.
    EXPECT_EQ(game.TimesLogged("Launch Review Flow"), stars == 5 ? 1 : 0);
    EXPECT_TRUE(Shows(game, "Thank you!"));
    Pictures(game, "vote_thanks");
    ASSERT_TRUE(Tap(game, "Done"));
    game.Run(1);
    EXPECT_TRUE(CanTap(game, "SoloButton"));

    for (int run = 0; run < 3; ++run) {
      game.Restart();
      ASSERT_TRUE(LaunchToMenu(game));
      EXPECT_FALSE(Scenes::FindFirst<vt_Component>()) << "run " << run;
    }
  }
}

}  // namespace
}  // namespace zv
