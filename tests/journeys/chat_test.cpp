/*
 * Runs several games side by side in one online room and checks what each of them shows, stores or
 * plays after chat lines and voice go out. The static managers and scene lookups answer for the
 * game that was entered last, so a test enters a game before it reads or sends through them. Party
 * moves time for the whole room, and nothing sent is expected at the others until it has run. The
 * cases go from a plain conversation through late comers and frozen games to floods, where one
 * expected list of lines is compared in game after game.
 */
#include <fmt/format.h>

#include "engine/core/text.hpp"
#include "engine/ui/input_field.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "gameplay/multiplayer/record/room_record.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/map_catalogue.hpp"
#include "support/party.hpp"
#include "support/tone.hpp"

namespace zv {
namespace {

// Puts Ann and Bob in the room before each test. Bob's name holds a tag, so every expected text
// with his name also shows that markup in names stays plain text.
class ChatJourney : public ::testing::Test {
 protected:
  // Ann comes in first and so becomes the room's master, which the test that freezes her relies
  // on.
  void SetUp() override { ASSERT_TRUE(party.PlayOnline(ann) && party.PlayOnline(bob)); }

  void Pause(TestGame& game) {
    Press(game, Key::escape);
    party.Run(0.5);
  }

  // Has to stand before ann and bob: members are initialised in this order, and both references
  // come from party.
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  TestGame& bob = party.AddPlayer("<b>Bob");
};

TEST_F(ChatJourney, PlayersMeetAndWriteInTheMiddleOfARunWithoutSteering) {
  ann.Enter();
  InputQueue::MouseMove({600, 300}, {1, 0});
  Hold(ann, {Key::w}, 0.3);
  party.Run(2);
  ann.Enter();
  ASSERT_TRUE(Input::MouseCaptured());
  // Taken after two seconds without a key, when the short walk is over, so that any later movement
  // can only come from keys typed into the chat.
  const Vec3 standing = GameManager::PlayerLocal()->Position();
  bob.Enter();
  const auto runners = Scenes::FindAll<VRelController>();
  ASSERT_EQ(runners.size(), 2u);
  // Picks the runner that is not Bob's own: if runners[0] is his, true turns into index 1,
  // otherwise false gives index 0. The count of two above keeps both indices in range.
  EXPECT_LT(glm::distance(runners[runners[0]->IsMine()]->object->Position(), standing), 0.1);

  Press(ann, Key::enter);
  InputQueue::Text("w <color=#ff0000>hi");
  // The same key for the same time moved her earlier; with the chat field open it must not.
  Hold(ann, {Key::w}, 0.3);
  EXPECT_FALSE(Input::MouseCaptured());
  EXPECT_LT(glm::distance(GameManager::PlayerLocal()->Position(), standing), 0.01);
  Screenshot(ann, "chat_typing.png");
  Press(ann, Key::enter);
  party.Run(0.5);
  EXPECT_FALSE(FindShown(ann, "ChatPanel"));
  EXPECT_TRUE(Input::MouseCaptured());
  EXPECT_TRUE(Shows(bob, "Ann: w <color=#ff0000>hi"));
  Screenshot(bob, "chat_toast.png");

  Pause(bob);
  // The first tap on Send comes while the field is still empty and must add nothing, which the
  // exact history below would show.
  ASSERT_TRUE(Tap(bob, "Send") && Type(bob, "MessageField", "Hello! Shall we take the long way round?") &&
              Tap(bob, "Send"));
  EXPECT_EQ(TextOf(bob, "Messages"),
            "Ann : w <color=#ff0000>hi\n\n<b>Bob : Hello! Shall we take the long way round?\n\n");
  Screenshot(bob, "chat_paused.png");
  Screenshot(bob, "chat_paused_small.png", {{1024, 768}});

  // Somebody who comes later gets the history but no toasts for it, so the line appears only once
  // the pause screen is open.
  TestGame& late = party.AddPlayer("Late");
  ASSERT_TRUE(party.PlayOnline(late));
  EXPECT_FALSE(Shows(late, "Hello!")) << "old messages are not announced";
  Pause(late);
  EXPECT_TRUE(Shows(late, "Hello!"));
}

TEST_F(ChatJourney, AChatThatIsOffKeepsUpInSilenceAndALongOneStaysSendable) {
  Pause(bob);
  EXPECT_EQ(Scenes::Find("MessageField")->Get<InputField>()->characterLimit,
            ChatingManager::kMostMessageCharacters)
      << "the others take no longer line than the field does";
  ASSERT_TRUE(Tap(bob, "ChatSwitch"));
  // As long as a line may be, in bytes.
  std::string wide;
  for (int i = 0; i < ChatingManager::kMostMessageCharacters - 10; ++i) wide += "€";
  for (int i = 0; i < 100; ++i) {
    ann.Enter();
    ChatingManager::SendMessage(wide + "line " + std::to_string(i), MultiplierMainManager::LocalUser());
    party.Run(0.25);
  }
  // The switch silences what is shown, not what is received: the last line is missing now and
  // there as soon as the chat is on again.
  EXPECT_FALSE(Shows(bob, "line 99"));
  ASSERT_TRUE(Tap(bob, "ChatSwitch"));
  EXPECT_TRUE(Shows(bob, "line 99"));
  EXPECT_EQ(MultiplierMainManager::CurrentRoomPlayers(), 2);
}

TEST_F(ChatJourney, OneWhoComesWhileTheMasterHangsChatsOnceAnotherTakesOver) {
  ann.Enter();
  ChatingManager::SendMessage("Before the hang", MultiplierMainManager::LocalUser());
  party.Run(0.5);
  // A frozen master can't hand the room's record to a newcomer, so Late has to wait until Bob has
  // taken the role over.
  party.Freeze(ann);
  TestGame& late = party.AddPlayer("Late");
  ASSERT_TRUE(party.PlayOnline(late));
  ASSERT_TRUE(party.Await(
      late, "the record from Bob, the new master", [] { return RoomUpdatesController::Data(); }, 30));
  EXPECT_EQ(MultiplierMainManager::Master().name, "<b>Bob");
  Pause(late);
  EXPECT_TRUE(Shows(late, "Before the hang"));
  // Late is still the current game after the calls just above, so the line goes out under that
  // name, as Bob's view confirms.
  ChatingManager::SendMessage("Made it", MultiplierMainManager::LocalUser());
  party.Run(0.5);
  EXPECT_TRUE(Shows(bob, "Late: Made it"));

  party.Freeze(ann, false);
  party.Run(1);
  EXPECT_TRUE(Shows(ann, "Late: Made it"));
}

TEST_F(ChatJourney, AGameThatHangsWhileSomebodyComesInKeepsThatPlayersFirstLines) {
  // Frozen before Cid comes, so that the arrival and both lines pile up and reach Bob's game
  // together.
  party.Freeze(bob);
  TestGame& cid = party.AddPlayer("Cid");
  ASSERT_TRUE(party.PlayOnline(cid));
  cid.Enter();
  ChatingManager::SendMessage("cid one", MultiplierMainManager::LocalUser());
  party.Run(1.5);
  cid.Enter();
  ChatingManager::SendMessage("cid two", MultiplierMainManager::LocalUser());
  party.Run(0.5);
  party.Freeze(bob, false);
  // Its first frame after the hang is as long as the hang was.
  bob.Step(1, 3);
  party.Run(3);
  for (TestGame* game : {&ann, &bob, &cid}) {
    game->Enter();
    std::vector<std::string> lines;
    for (const auto& message : ChatingManager::Data().messages) lines.push_back(message.content);
    // Comparing whole lists catches a line that is lost, doubled or out of order, in the frozen
    // game as well as in the others.
    EXPECT_EQ(lines, (std::vector<std::string>{"cid one", "cid two"}))
        << MultiplierMainManager::LocalUser().name;
  }
}

/// The lines of the chat's history that are not the flood's, oldest first.
std::vector<std::string> HonestLines() {
  std::vector<std::string> lines;
  for (const auto& message : ChatingManager::Data().messages) {
    // Tells the lines apart by their start alone, so each flood line in these tests begins with
    // "flood" and no honest one may.
    if (!message.content.starts_with("flood")) lines.push_back(message.content);
  }
  return lines;
}

TEST_F(ChatJourney, AFloodOfLinesCantPushTheOthersLinesOutOfTheHistory) {
  TestGame& eve = party.AddPlayer("Eve");
  ASSERT_TRUE(party.PlayOnline(eve));
  std::vector<std::string> honest;
  // Sends the line and notes it at once, so honest ends up as the history that is expected, in
  // order of sending.
  const auto say = [&](TestGame& game, const std::string& line, double pause) {
    game.Enter();
    ChatingManager::SendMessage(line, MultiplierMainManager::LocalUser());
    honest.push_back(line);
    party.Run(pause);
  };
  say(ann, "Shall we take the long way round?", 2);
  // As quick as anybody types.
  for (const char* line : {"yes", "go", "now", "left at the ramp", "gg"}) say(bob, line, 0.4);

  // Eve's game writes its own calls, each as a game may: the history it has, with five new lines of its
  // own, as long as a line may be.
  eve.Enter();
  std::string wide;
  for (int i = 0; i < ChatingManager::kMostMessageCharacters - 10; ++i) wide += "€";
  ChatingManager::MessagesStorage flood = ChatingManager::Data();
  for (int call = 0; call < 40; ++call) {
    eve.Enter();
    for (int line = 0; line < 5; ++line) {
      // The first value differs for each of the 200 lines, from 1'000'000 to 1'000'199. The
      // storage is never emptied, so each call repeats all earlier flood lines and adds five.
      flood.messages.push_back(
          {1'000'000 + call * 5 + line, MultiplierMainManager::LocalUser(), "flood" + wide});
    }
    // The storage is turned into JSON, put in a group and turned into JSON again, then sent as a
    // call of its own without passing through SendMessage.
    const RoomUpdatesController::PackageGroup group{{{ChatingManager::kPackage, JsonManager::ToJson(flood)}}};
    MultiplierMainManager::SendRPC(RoomUpdatesController::Instance()->object, "RoomPackagesUpdated",
                                   RpcTarget::others, {JsonManager::ToJson(group)});
    if (call % 3 == 2) party.Step();  // 40 calls in about 0.2 s.
  }
  party.Run(1);
  for (const char* line : {"what was that?", "never mind"}) say(bob, line, 1.5);

  TestGame& late = party.AddPlayer("Late");
  ASSERT_TRUE(party.PlayOnline(late));
  for (TestGame* game : {&ann, &bob, &late}) {
    game->Enter();
    EXPECT_EQ(HonestLines(), honest);
  }
  for (TestGame* game : {&ann, &bob}) {
    // One warning for forty calls: the flood must not fill the log either.
    EXPECT_EQ(game->TimesLogged("writes faster than anybody types"), 1);
    EXPECT_EQ(game->TimesLogged("<ChatingManager> Ignored"), 0);
  }
}

TEST_F(ChatJourney, FloodersAtTheAllowedPaceForMinutesLeaveEveryHonestLine) {
  TestGame& eve = party.AddPlayer("Eve");
  TestGame& fay = party.AddPlayer("Fay");
  ASSERT_TRUE(party.PlayOnline(eve) && party.PlayOnline(fay));
  // As long as the input allows, in characters of four bytes.
  std::string wide = "flood";
  while (std::ssize(DecodeUtf8(wide)) < ChatingManager::kMostMessageCharacters) wide += "\U0001F600";
  std::vector<std::string> honest;
  // Eve alone for a minute, then Eve and Fay for another, each four lines a second; Ann and Bob now and then.
  for (const std::vector<TestGame*>& flooders : {std::vector{&eve}, std::vector{&eve, &fay}}) {
    // 240 ticks of a quarter second make one minute.
    for (int tick = 0; tick < 240; ++tick) {
      for (TestGame* flooder : flooders) {
        flooder->Enter();
        ChatingManager::SendMessage(wide, MultiplierMainManager::LocalUser());
      }
      // True at ticks 10, 30, 50 and so on, one honest line every five seconds: Ann at 10, Bob at
      // 30. Two minutes give 24 lines.
      if (tick % 20 == 10) {
        TestGame& writer = tick % 40 == 10 ? ann : bob;
        writer.Enter();
        // The running number makes each line unique, so that a doubled or missing one is seen.
        honest.push_back(fmt::format("{} at {}", MultiplierMainManager::LocalUser().name, honest.size()));
        ChatingManager::SendMessage(honest.back(), MultiplierMainManager::LocalUser());
      }
      party.Run(0.25);
    }
  }

  TestGame& late = party.AddPlayer("Late");
  ASSERT_TRUE(party.PlayOnline(late));
  for (TestGame* game : {&ann, &bob, &eve, &fay, &late}) {
    game->Enter();
    EXPECT_EQ(HonestLines(), honest) << MultiplierMainManager::LocalUser().name;
    // Without this, a history that simply dropped all flood lines would pass as well.
    EXPECT_GT(ChatingManager::Data().messages.size(), honest.size() + 20) << "the flood is taken too";
    EXPECT_EQ(game->TimesLogged("writes faster than anybody types"), 0);
  }
}

TEST_F(ChatJourney, AFlooderWhoComesBackAsAnotherPlayerEachTimeBuriesNoHonestLine) {
  // Pads the text with euro signs, counting characters and not bytes, since the limit is in
  // characters.
  const auto line = [](std::string_view start, int characters) {
    std::string text(start);
    while (std::ssize(DecodeUtf8(text)) < characters) text += "€";
    return text;
  };
  // Bob has a lot to say.
  std::vector<std::string> honest;
  for (int i = 0; i < 8; ++i) {
    bob.Enter();
    honest.push_back(line(fmt::format("Bob's {}", i), ChatingManager::kMostMessageCharacters));
    ChatingManager::SendMessage(honest.back(), MultiplierMainManager::LocalUser());
    party.Run(0.5);
  }
  // Eve comes as another player each time, with as many lines as she may bring at once once she has been in
  // for a while, which hold a little less of the history than Bob's.
  TestGame& eve = party.AddPlayer("Eve");
  // News that greet a player after a run would stand before the list of maps, which each later
  // visit needs.
  ReadTheNews(eve);
  ASSERT_TRUE(party.PlayOnline(eve));
  for (int visit = 0; visit < 10; ++visit) {
    // Back from the run, the list of maps is where it was.
    if (visit > 0) {
      const std::string map = MapsList::Maps().front()->displayName();
      ASSERT_TRUE(party.Await(eve, "the list of maps", [&] { return CanTap(eve, map); }) && Tap(eve, map) &&
                  Tap(eve, "ZU VREL") && party.AwaitSpawn(eve));
    }
    party.Run(2);
    for (int i = 0; i < 8; ++i) {
      eve.Enter();
      ChatingManager::SendMessage(line(fmt::format("flood {} {}", visit, i), 140),
                                  MultiplierMainManager::LocalUser());
      // Two steps between lines make the eight of a visit one quick burst; ten visits bring 80
      // flood lines.
      party.Step(2);
    }
    party.Run(0.5);
    Pause(eve);
    ASSERT_TRUE(Tap(eve, "Exit to menu") && eve.RunUntilScene("Menu"));
  }

  TestGame& late = party.AddPlayer("Late");
  ASSERT_TRUE(party.PlayOnline(late));
  for (TestGame* game : {&ann, &bob, &late}) {
    game->Enter();
    EXPECT_EQ(HonestLines(), honest) << MultiplierMainManager::LocalUser().name;
    EXPECT_EQ(game->TimesLogged("writes faster than anybody types"), 0);
  }
}

TEST_F(ChatJourney, AVoiceIsHeardOnlyWhileBothMicrophonesAreOn) {
  ann.Enter().Provide<Microphone>(std::make_shared<ToneMicrophone>());
  const auto output = AudioOutput::OpenLoopback();
  bob.Enter().Provide(output);
  // The measure need not be zero while music plays. The gap up to the 0.1 asked of a voice keeps
  // the two apart.
  constexpr double kMusicAtMost = 0.03;
  Pause(ann);
  Pause(bob);

  ASSERT_TRUE(Tap(bob, "Microphone"));
  EXPECT_TRUE(Shows(bob, "Others will hear you. Are you sure?"));
  // Bob agrees and Ann cancels, so only the listener's microphone is on.
  ASSERT_TRUE(Tap(bob, "Ok") && Tap(ann, "Microphone") && Tap(ann, "Cancel"));
  EXPECT_LT(ToneHeard(party, *output), kMusicAtMost);
  ASSERT_TRUE(Tap(ann, "Microphone"));
  EXPECT_GT(ToneHeard(party, *output), 0.1);
  // Now only the speaker's microphone is on: a listener who turns off their own hears nobody.
  ASSERT_TRUE(Tap(bob, "Microphone"));
  EXPECT_LT(ToneHeard(party, *output), kMusicAtMost);
  ASSERT_TRUE(Tap(bob, "Microphone") && Tap(ann, "Microphone"));
  EXPECT_LT(ToneHeard(party, *output), kMusicAtMost);
}

}  // namespace
}  // namespace zv
