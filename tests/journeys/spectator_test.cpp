/*
 * Lets players watch others in a shared room and checks both ends: the watcher's camera and texts,
 * and the list of watchers on the watched player's screen. A watcher is a networked object with
 * its own view, and the list is kept by calls from that object to the watched player's owner.
 * Several tests send such calls by hand, with wrong names, wrong objects or too many entries, and
 * expect the list to follow who really watches. As the static managers answer for the game entered
 * last, each sender is entered before its call.
 */
#include "gameplay/player/spectator/spectator.hpp"

#include "economy/ads/ad_connector.hpp"
#include "economy/ads/ad_pacing.hpp"
#include "engine/render/camera.hpp"
#include "gameplay/multiplayer/race/race_match.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "platform/realtime/wire/messages.hpp"
#include "support/party.hpp"

namespace zv {
namespace {

/// From the pause screen of a run, as a player does.
bool StartWatching(Party& party, TestGame& watcher) {
  // Returns once the watcher's game has its spectator, so callers may use GameManager::Spectator
  // right after a true result.
  Press(watcher, Key::escape);
  return Tap(watcher, "SpectateButton") && party.Await(watcher, "a spectator", GameManager::Spectator);
}

/// Both into a standard room, where the watcher then watches.
bool OneWatchesTheOther(Party& party, TestGame& runner, TestGame& watcher) {
  // The runner goes first, so the watcher finds somebody to watch.
  return party.PlayOnline(runner) && party.PlayOnline(watcher) && StartWatching(party, watcher);
}

/// Each runner's game calls on every spectator object that it knows, as only a watched player's game
/// should, and the others hear of it.
void RunnersCallTheWatchers(Party& party, const std::vector<TestGame*>& runners, const std::string& call,
                            const Value::List& arguments) {
  for (TestGame* runner : runners) {
    runner->Enter();
    for (const VRelSpectator* watcher : Scenes::FindAll<VRelSpectator>()) {
      const NetworkView* view = MultiplierMainManager::GetView(watcher->object);
      // A spectator object that belongs to the calling game itself is passed over, and the call
      // goes to the owner alone.
      if (!view->IsMine()) MultiplierMainManager::SendRPC(watcher->object, call, view->Owner(), arguments);
    }
  }
  // Gives the calls a second to travel and take effect, so callers can check at once.
  party.Run(1);
}

/// The watched player's screen lists nobody.
void ExpectNoWatchers(TestGame& runner) {
  EXPECT_TRUE(Shows(runner, "Spectators: 0"));
  // The count and the names are separate texts, and both have to be cleared.
  EXPECT_EQ(TextOf(runner, "hostVList"), "");
}

/// A watcher's call on the watched player's object, to its owner, carrying that nick and the view of `from`,
/// sent from the game entered last; then the others hear of it.
void CallTheWatched(Party& party, const Object* watched, const std::string& call, const std::string& nick,
                    const Object* from) {
  // The nick is a claim in the message, while the view belongs to a real object. That lets a test
  // make the two disagree.
  MultiplierMainManager::SendRPC(watched, call, MultiplierMainManager::GetView(watched)->Owner(),
                                 {nick, MultiplierMainManager::GetView(from)->viewId});
  party.Run(1);
}

TEST(SpectatorJourney, APlayerWatchesTheOthersInTurnRunsAgainAndLeaves) {
  Party party;
  std::map<std::string, TestGame*> runners{{"Ann", &party.AddPlayer("Ann")},
                                           {"Bob", &party.AddPlayer("Bob")}};
  TestGame& cy = party.AddPlayer("Cy");
  ASSERT_TRUE(party.PlayOnline(*runners["Ann"]) && party.PlayOnline(*runners["Bob"]) && party.PlayOnline(cy));
  const auto watch = [&] { return StartWatching(party, cy); };
  ASSERT_TRUE(watch());
  // A short run starts each runner's clock, or the watcher would read 0.00 s further down.
  for (const auto& [name, runner] : runners) Hold(*runner, {Key::w}, 0.3);
  party.Run(3);

  // Which runner is watched first is not settled here, so the game is looked up by the name on the
  // watcher's screen.
  TestGame& first = *runners.at(TextOf(cy, "TargetName"));
  EXPECT_TRUE(Shows(first, "Spectators: 1"));
  EXPECT_EQ(TextOf(first, "hostVList"), "Cy\n");
  EXPECT_NE(TextOf(cy, "viewCanvas/SecondsText"), "0.00 s");
  // At first the camera hangs on the spectator's own object. After WatchViewButton below, it sits
  // within the watched player's object.
  EXPECT_EQ(Camera::Main()->object, GameManager::SpectatorLocal());
  Screenshot(cy, "spectator.png");

  ASSERT_TRUE(Tap(cy, "WatchViewButton") && Tap(cy, "NextTargetButton"));
  party.Run(1);
  TestGame& second = *runners.at(TextOf(cy, "TargetName"));
  EXPECT_NE(&first, &second);
  EXPECT_EQ(Camera::Main()->object->Root(), GameManager::Spectator()->target->object);
  Screenshot(cy, "spectator_eyes.png");
  // Going on to the next player has to take the watcher off the old list as well as put it on the
  // new one.
  EXPECT_FALSE(Shows(first, "Spectators: 1"));
  EXPECT_TRUE(Shows(second, "Spectators: 1"));

  // The watched player drops out, and the camera finds the one that is left.
  party.Freeze(second);
  party.Run(12);
  EXPECT_EQ(runners.at(TextOf(cy, "TargetName")), &first);

  ASSERT_TRUE(Tap(cy, "JoinRunButton") && party.Await(cy, "a runner", GameManager::PlayerLocal));
  party.Run(1);
  // Running again ends the watching, so the remaining runner's list loses the entry. Watching a
  // second time must still work afterwards.
  EXPECT_FALSE(Shows(first, "Spectators: 1"));
  ASSERT_TRUE(watch());
  party.Run(0.5);
  ASSERT_TRUE(Tap(cy, "LeaveButton"));
  party.Await(cy, "the menu", [] { return Scenes::IsLoaded("Menu"); });
}

TEST(SpectatorJourney, AWatcherWhoseSceneChangesLeavesTheList) {
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  TestGame& cy = party.AddPlayer("Cy");
  ASSERT_TRUE(OneWatchesTheOther(party, ann, cy));
  ASSERT_TRUE(party.Await(ann, "a watcher", [&] { return Shows(ann, "Spectators: 1"); }));

  // Not through the spectator's own buttons, and still in the room.
  cy.Enter();
  // Loads the scene directly, so none of the buttons gets the chance to sign the watcher off.
  Scenes::Load("Menu");
  ASSERT_TRUE(party.Await(cy, "the menu", [] { return Scenes::IsLoaded("Menu"); }));
  party.Run(1);
  // Confirms that the player is still in the room. Otherwise the list could be empty merely
  // because somebody left, and the test would show nothing.
  ASSERT_TRUE(MultiplierMainManager::IsInRoom());
  ExpectNoWatchers(ann);
}

TEST(SpectatorJourney, AWatcherAddsAndRemovesOnlyItsOwnNameOnTheList) {
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  TestGame& bob = party.AddPlayer("Bob");
  TestGame& cy = party.AddPlayer("Cy");
  ASSERT_TRUE(party.PlayOnline(ann) && party.PlayOnline(bob) && party.PlayOnline(cy));
  // One after the other, so that Bob stands above Cy in the list.
  for (TestGame* watcher : {&bob, &cy}) ASSERT_TRUE(StartWatching(party, *watcher));
  ASSERT_TRUE(party.Await(ann, "both watchers", [&] { return Shows(ann, "Spectators: 2"); }));
  ASSERT_EQ(TextOf(ann, "hostVList"), "Bob\nCy\n");

  // Cy's own view, with somebody else's name.
  const auto forge = [&](const std::string& call, const std::string& nick) {
    // The spectator and its target are looked up in Cy's game, and the call leaves from there too.
    cy.Enter();
    const VRelSpectator& spectator = *GameManager::Spectator();
    CallTheWatched(party, spectator.target->object, call, nick, spectator.object);
  };
  forge("RPC_Disconnect", "Bob");
  EXPECT_TRUE(Shows(ann, "Spectators: 1"));
  // Cy asked for Bob's removal, but the view was Cy's, so it is Cy who goes.
  EXPECT_EQ(TextOf(ann, "hostVList"), "Bob\n");
  forge("RPC_Connect", "Mallory");
  EXPECT_TRUE(Shows(ann, "Spectators: 2"));
  // The same the other way round: the entry that comes back reads Cy, as the sender is called, not
  // Mallory.
  EXPECT_EQ(TextOf(ann, "hostVList"), "Bob\nCy\n");
}

TEST(SpectatorJourney, OnlyAWatcherIsListedOnceAndALeaverTakesOffOnlyItsOwnEntry) {
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  TestGame& cy = party.AddPlayer("Cy");
  ASSERT_TRUE(party.PlayOnline(ann) && party.PlayOnline(cy));
  ASSERT_TRUE(StartWatching(party, cy));
  ASSERT_TRUE(party.Await(ann, "a watcher", [&] { return Shows(ann, "Spectators: 1"); }));
  // Another player who goes by the watcher's name.
  TestGame& bob = party.AddPlayer("Bob");
  TestGame& twin = party.AddPlayer("Cy");
  ASSERT_TRUE(party.PlayOnline(bob) && party.PlayOnline(twin));
  party.Run(1);
  ann.Enter();
  // The view id is the same number in every game of the room, while the object behind it differs.
  // The loop uses it to find Ann's runner in each sender's own game.
  const int annsView = MultiplierMainManager::GetView(GameManager::PlayerLocal())->viewId;

  // Each sender's own object, but not a watcher's object that is already listed.
  const std::vector<std::pair<TestGame*, std::function<const Object*()>>> connects{
      {&bob, [] { return GameManager::PlayerLocal(); }},
      {&twin, [] { return GameManager::PlayerLocal(); }},
      {&cy,
       [] {
         // Cy, already listed, makes a second spectator object. It is a true one and Cy's own, but
         // one player must not count twice.
         const Object* own = GameManager::SpectatorLocal();
         return MultiplierMainManager::MPInstantiate("FPSControllerSpectator", own->Position(),
                                                     own->Rotation());
       }},
  };
  for (const auto& [sender, object] : connects) {
    sender->Enter();
    const std::string who = MultiplierMainManager::LocalUser().name;
    CallTheWatched(party, Realtime::FindView(annsView)->object, "RPC_Connect", "Cy", object());
    // Bob and the twin sent their runners, which watch nobody. So after all three calls the list
    // still has its one entry.
    EXPECT_TRUE(Shows(ann, "Spectators: 1")) << who;
    EXPECT_EQ(TextOf(ann, "hostVList"), "Cy\n");
  }

  // The twin shares the name Cy. An entry removed by name would take the real watcher off the list
  // here.
  twin.Enter();
  MultiplierMainManager::LeaveRoom();
  // Four players were in the room, so three means that Ann's game has noticed the leave.
  ASSERT_TRUE(
      party.Await(ann, "the twin's leave", [&] { return MultiplierMainManager::CurrentRoomPlayers() == 3; }));
  party.Run(1);
  EXPECT_TRUE(Shows(ann, "Spectators: 1")) << "the one who watches stays";
  EXPECT_EQ(TextOf(ann, "hostVList"), "Cy\n");
  cy.Enter();
  MultiplierMainManager::LeaveRoom();
  party.Run(2);
  ExpectNoWatchers(ann);
}

TEST(SpectatorJourney, AWatchersListShowsOneNameALineAndNoMoreThanTheRoomHolds) {
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  TestGame& cy = party.AddPlayer("Cy");
  ASSERT_TRUE(OneWatchesTheOther(party, ann, cy));
  ASSERT_TRUE(party.Await(cy, "the list", [&] { return TextOf(cy, "viewCanvas/hostVList") == "Cy\n"; }));
  EXPECT_EQ(TextOf(cy, "viewCanvas/hostViewers"), "Spectators: 1");

  TestGame& bob = party.AddPlayer("Bob");
  ASSERT_TRUE(party.PlayOnline(bob));

  // Names of nobody in the room, one with breaks that would start lines of others; the watched player's
  // own; a watcher more often than the room has it; and one longer than a nick may be.
  const Value::List names{"Bob\nAnn: go", "  Eve   Mallory ",       "Cy", "Ann",
                          "Cy",           std::string(20'000, 'x'), "Bob"};
  // The sent count of 99 is not what is shown. Of the seven names, Cy and Bob remain: Ann is the
  // one watched, the second Cy is a repeat, and the others are names that nobody in the room has.
  // That makes two lines and "Spectators: 2".
  RunnersCallTheWatchers(party, {&ann}, "RPC_PListSync", {99, names});
  EXPECT_EQ(TextOf(cy, "viewCanvas/hostViewers"), "Spectators: 2");
  EXPECT_EQ(TextOf(cy, "viewCanvas/hostVList"), "Cy\nBob\n");
  Screenshot(cy, "spectator_list.png");
}

TEST(SpectatorJourney, AWatchedPlayerCantBringUpAdvertisementsOnItsWatchers) {
  // Each kind of room gets a fresh party, so advertisements and rooms of the first round do not
  // reach into the second.
  for (const bool race : {false, true}) {
    Party party;
    TestGame& ann = party.AddPlayer("Ann");
    TestGame& bob = party.AddPlayer("Bob");
    TestGame& cy = party.AddPlayer("Cy");
    if (race) {
      ASSERT_TRUE(party.CreateRace(ann, "Cup") && party.JoinRace(bob, "Cup"));
      ASSERT_TRUE(party.Await(bob, "the start", [] {
        return RaceGameManager::Info() &&
               RaceGameManager::Info()->state == RaceGameManager::RaceState::Started;
      }));
      // The race has already started, so whoever joins now becomes a spectator without pressing
      // anything.
      ASSERT_TRUE(party.JoinRace(cy, "Cup") && GameManager::Spectator());
    } else {
      ASSERT_TRUE(party.PlayOnline(bob) && OneWatchesTheOther(party, ann, cy));
    }
    // An advertisement has to be ready to show. Without one, nothing could appear and the checks
    // below would pass for the wrong reason.
    ASSERT_TRUE(party.Await(cy, "an advertisement", [] {
      return InGameAdsController::Instance() && AdsConnector::Main::IsReady(AdsTypes::Interstitial);
    }));
    // Compared with the total afterwards, so advertisements shown earlier do not matter.
    const int shown = InGameAdsController::Instance()->TotalAds();

    // Both runners call, the watched one and the other, in three rounds with a second between
    // them, so a watcher that merely ignores the first call would be found out.
    for (int call = 0; call < 3; ++call) RunnersCallTheWatchers(party, {&ann, &bob}, "RPC_WantForShow", {});
    cy.Enter();
    EXPECT_EQ(InGameAdsController::Instance()->TotalAds(), shown) << (race ? "race" : "standard room");
    EXPECT_FALSE(Shows(cy, "A short break"));
  }
}

}  // namespace
}  // namespace zv
