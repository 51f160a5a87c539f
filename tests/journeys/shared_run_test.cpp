/*
 * Runs several whole games in one process and checks what they show of each other: looks,
 * movement, finish notices, and play after the relay is gone. Party moves the games on together
 * and connects them to a room. The static managers speak for the game entered last, so a check on
 * another player's screen needs that game's Enter, or an Await on it, first. Where one game is
 * flown by the pilot, the party steps the others around it.
 */
#include "economy/customization/slots.hpp"
#include "economy/items/catalogue.hpp"
#include "engine/animation/animator.hpp"
#include "engine/render/world_picture.hpp"
#include "foundation/settings/countries.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/rank/ranks.hpp"
#include "support/party.hpp"
#include "support/pilot.hpp"

namespace zv {
namespace {

/// The copy of the one other player in the room, or null.
VRelController* Other() {
  // Searches the scenes of the game entered last and returns the first controller that the game
  // does not own, so it names a definite player while the room holds two.
  for (VRelController* player : Scenes::FindAll<VRelController>()) {
    if (!player->IsMine()) return player;
  }
  return nullptr;
}

/// What a player's body shows in the slot of a group.
std::string Worn(const VRelController& player, std::string_view group) {
  // An empty answer means that the group has no slot or that nothing was put into it yet, which
  // lets callers poll while the look is still on its way.
  for (const auto* slot : player.object->Find("Model")->GetAllInChildren<ResourceGeneratingItem>(true)) {
    if (slot->groupId == group && slot->lastContainer) return slot->lastContainer->LastInfo;
  }
  return {};
}

std::string AnimationOf(const VRelController& player) {
  const auto* animator = player.object->Find("Model")->GetInChildren<Animator>();
  return animator ? animator->StateName() : "";
}

TEST(SharedRun, TwoPlayersMeetAndSeeEachOtherRunAndFinish) {
  Party party;
  TestGame& ada = party.AddPlayer("<b>Ada");
  // Ada is the game just added, so rank, country and skin go into her storage. They are set before
  // she goes online, so that Bob gets them when he joins later.
  RanksManager::StoreExp(120);
  CultureInfoStorage::SelectLocalUserCountry(*CultureInfoStorage::GetCountry("NO"));
  CustomizationMain::AddItem("skin_ember", 1, "skin", SavePriority::NoSync);
  CustomizationMain::EquipItem(*TotalItemsStorage::GetItem("skin_ember"));
  ASSERT_TRUE(party.PlayOnline(ada));
  TestGame& bob = party.AddPlayer("Bob");
  ASSERT_TRUE(party.PlayOnline(bob));

  ASSERT_TRUE(
      party.Await(bob, "Ada's skin", [] { return Other() && Worn(*Other(), "skin") == "skin_ember"; }));
  // The tag in her name stays as typed and is not taken for markup.
  EXPECT_EQ(Other()->txt_nickname->text, "<b>Ada");
  EXPECT_EQ(Other()->_rankUI->sprite.Shared(), RanksManager::GenerateIcon(3));
  EXPECT_EQ(Other()->object->Find("Flag")->Get<WorldSprite>()->sprite.Shared(),
            CultureInfoStorage::GetCountry("NO")->FlagIcon());
  // Bob has stored no experience, and his own controller carries no rank icon.
  EXPECT_FALSE(GameManager::Controller()->_rankUI->sprite);

  // Only Ada dresses Ada.
  MultiplierMainManager::SendRPC(Other()->object, "RPC_SyncRank", RpcTarget::all, {2500});
  // Both calls come from Bob's game but name Ada's object. Her rank must stay as it was, and the
  // later run animation shows that the state did not stick either.
  MultiplierMainManager::SendRPC(Other()->object, "RPC_SyncState", RpcTarget::all, {1, "death"});
  party.Run(0.3);
  bob.Enter();
  EXPECT_EQ(Other()->_rankUI->sprite.Shared(), RanksManager::GenerateIcon(3));

  Press(ada, Key::q);
  // The key is held down across the party's steps, since both games have to move while she runs.
  // Press has just entered Ada's game, so the key is hers.
  InputQueue::KeyDown(Key::w);
  party.Run(1.4);  // A run begins with a hop.
  bob.Enter();
  EXPECT_EQ(AnimationOf(*Other()), "run");
  EXPECT_EQ(Worn(*Other(), "pistol"), "pistol_default");
  EXPECT_GT(glm::distance(Other()->object->Position(), GameManager::PlayerLocal()->Position()), 2);
  Screenshot(bob, "shared_run.png");

  // Bob's game was entered for the checks, and the key has to be released in Ada's.
  ada.Enter();
  InputQueue::KeyUp(Key::w);
  party.Freeze(ada);  // The pilot steps her game.
  // Fly steps Ada alone. This moves the others after each of her steps and then enters her game
  // again, because the pilot goes on reading and steering it.
  const auto stepTheRest = [&] { party.Step(), ada.Enter(); };
  const FlightReport report = Fly(ada, RouteThrough(Scenes::Find("Course")), {}, stepTheRest);
  ASSERT_TRUE(report.finished) << report;
  party.Freeze(ada, false);
  const std::string time = TextOf(ada, "YourTime/Value");
  party.Run(0.5);
  EXPECT_TRUE(Shows(bob, time));

  Tap(ada, "Next map");
  ASSERT_TRUE(party.Await(ada, "the next map",
                          [] { return HasControl() && MapsManager::LastMapName() != "first_steps"; }));
  EXPECT_EQ(MultiplierMainManager::CurrentMode(), RoomType::standardMP);
  // She began with 120, and one finished map adds 1.
  EXPECT_EQ(RanksManager::CurrentExp(), 121);
  bob.Enter();
  // Ada has moved on to another map, so her runner is gone from Bob's game.
  EXPECT_FALSE(Other());
}

TEST(SharedRun, TheRunGoesOnAloneWhenTheRelayDies) {
  Party party;
  TestGame& ada = party.AddPlayer("Ada");
  ASSERT_TRUE(party.PlayOnline(ada));
  ASSERT_TRUE(party.PlayOnline(party.AddPlayer("Bob")));
  ASSERT_TRUE(party.Await(ada, "Bob", Other));
  Press(ada, Key::w);

  party.KillRelay();
  ASSERT_TRUE(
      party.Await(ada, "the notice", [&] { return static_cast<bool>(Shows(ada, "Connection Lost!")); }));
  // With the relay gone, Bob's runner is taken away, while Ada's own run stays playable.
  EXPECT_FALSE(Other());
  ASSERT_TRUE(FallOffMap(ada));
  Tap(ada, "Respawn");
  ASSERT_TRUE(FinishMap(ada));
  // From nothing to 1: a finish counts without the connection as well, even after a fall and a
  // respawn.
  EXPECT_EQ(RanksManager::CurrentExp(), 1);
  Tap(ada, "Next map");
  EXPECT_TRUE(ada.RunUntil([] { return HasControl() && MapsManager::LastMapName() != "first_steps"; }));
}

TEST(SharedRun, AFinishNoticeIsARunTimeAndComesAtMostOnceASecondFromEachPlayer) {
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  TestGame& bob = party.AddPlayer("Bob");
  ASSERT_TRUE(party.PlayOnline(ann) && party.PlayOnline(bob));
  ASSERT_TRUE(party.Await(ann, "Bob", Other));
  const auto noticesOfBob = [&](std::string_view time) {
    // Counts whole texts that match exactly, so a notice with anything added to the time is not
    // counted.
    return std::ranges::count(ShownTexts(ann), "Bob finished in " + std::string(time));
  };
  // Bob's game tells of finishes that it never had.
  const auto claim = [&](const std::string& time, int times = 1) {
    // The call goes out from Bob's runner, which has to be looked up in his game.
    bob.Enter();
    for (int i = 0; i < times; ++i) {
      MultiplierMainManager::SendRPC(GameManager::PlayerLocal(), "RPC_UserFinished", RpcTarget::others,
                                     {time});
    }
  };

  // None of these is a run time as the game writes it: a line break, endless digits, three
  // decimals, no space before the unit, a space in front, a sign, a word, an exponent. By
  // contrast, "12.34 s" and "3 s" below are shown.
  for (const std::string& time : {std::string("1.00 s\nAnn: hi"), std::string(16 * 1024, '9') + " s",
                                  std::string("1.005 s"), std::string("1.5s"), std::string(" 1.5 s"),
                                  std::string("-1.5 s"), std::string("Infinity s"), std::string("1E+20 s")})
    claim(time);
  party.Run(1);
  for (const std::string& text : ShownTexts(ann)) EXPECT_FALSE(Contains(text, "finished in")) << text;

  // Fifty calls leave in one go, and one notice comes of them.
  claim("12.34 s", 50);
  party.Run(0.5);
  EXPECT_EQ(noticesOfBob("12.34 s"), 1) << "of a flood";
  Screenshot(ann, "finish_notice.png");
  // With the half second above, 1.5 seconds lie between the flood and the next claim, which is
  // beyond the limit of one a second.
  party.Run(1);
  claim("3 s");
  party.Run(0.5);
  EXPECT_EQ(noticesOfBob("3 s"), 1) << "a second later";
  // Nothing of the flood waits for a row.
  party.Run(8);
  EXPECT_EQ(noticesOfBob("12.34 s"), 0);
}

}  // namespace
}  // namespace zv
