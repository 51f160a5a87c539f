/*
 * Runs several games against one relay on a simulated network and checks what each player's client
 * is told, down to single packets on the wire. The static Realtime functions and state act on the
 * game entered last, so the tests switch with Enter, or through Join and Heard, before they act
 * for a player. Time moves when the network is stepped, which makes loss, delay and timeouts
 * repeatable. A Diary in each game records events and remote calls in order, and Heard hands them
 * over and empties it. The wire format and the jitter buffer are also tested directly, without a
 * network.
 */
#include "platform/realtime/realtime.hpp"

#include <gmock/gmock.h>

#include "engine/audio/audio_output.hpp"
#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"
#include "platform/realtime/network_view.hpp"
#include "platform/realtime/wire/host.hpp"
#include "platform/realtime/wire/password.hpp"
#include "platform/voice/voice.hpp"
#include "support/tone.hpp"

namespace zv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Writes down what the client of its game reports.
struct Diary : Tracked, RealtimeListener {
  // Registers with the game that is current at construction, so the diary must first be touched
  // while its own game is entered, as Connect does.
  Diary() { Realtime::AddListener(this); }
  void OnDisconnected(DisconnectCause cause) override { lines.push_back(EnumName(cause)); }
  void OnJoinRoomFailed(std::int16_t, const std::string& message) override { lines.push_back(message); }
  void OnPlayerLeftRoom(const RoomPlayer& player) override { lines.push_back(player.nick + " left"); }
  void OnMasterClientSwitched(const RoomPlayer& player) override { lines.push_back(player.nick + " leads"); }
  // Keeps the latest update alone and replaces the one before it.
  void OnRoomListUpdate(const std::vector<RoomListing>& changes) override { rooms = changes; }

  std::vector<std::string> lines;
  std::vector<RoomListing> rooms;
};

// Writes what it hears into the diary of the game in which the call arrives, under the nick that
// the client reports as the sender.
struct Puppet : Component {
  void Say(const std::string& text, int times) {
    state<Diary>().lines.push_back(fmt::format("{}: {} x{}", Realtime::Sender().nick, text, times));
  }
  void Private() { ADD_FAILURE() << "Not a remote call"; }
};

// Say alone is registered as a remote call. Private is known to the engine as an operation, so a
// call to it over the network has to be refused.
ZV_DESCRIBE(Puppet, Component) {
  ZV_REMOTE_CALLS(Say);
  ZV_OPERATIONS(Private);
}

class RealtimeTest : public ::testing::Test {
 protected:
  // Leaves the new game as the current one, which callers rely on when they spawn or create
  // objects right after it. The diary is created before connecting, so that no event is missed.
  TestGame& Connect(const std::string& nick, LineQuality line = {}) {
    TestGame& game = network.AddGame(line);
    Resources::Replace("Puppet",
                       ParseJson(R"({"name":"Puppet","NetworkView":{"syncPose":true},"Puppet":{}})"));
    state<Diary>();
    Realtime::SetNickName(nick);
    Realtime::Connect();
    EXPECT_TRUE(network.RunUntil(game, Realtime::IsReady));
    return game;
  }

  /// The first to come makes the room.
  TestGame& Join(const std::string& nick, LineQuality line = {}) {
    TestGame& game = Connect(nick, line);
    // exchange returns the old value of roomMade: false for the first player, who creates the
    // room, and true for everyone after, who joins it.
    EXPECT_TRUE(std::exchange(roomMade, true) ? Realtime::JoinRoom("room")
                                              : Realtime::CreateRoom("room", {}, ""));
    EXPECT_TRUE(network.RunUntil(game, Realtime::InRoom));
    return game;
  }

  // Each call returns the lines since the last one and leaves this game entered. Several tests
  // depend on that switch for the calls that follow.
  static std::vector<std::string> Heard(TestGame& game) {
    game.Enter();
    return std::exchange(state<Diary>().lines, {});
  }

  // Spawns for the current game, which becomes the owner. The position (1, 2, 3) is compared again
  // in the test of the offenders.
  static NetworkView& SpawnPuppet() {
    return *Realtime::Instantiate("Puppet", {1, 2, 3}, kNoRotation)->Get<NetworkView>();
  }

  TestNetwork network;
  bool roomMade = false;
};

TEST(Wire, ADamagedPacketIsReadOrRefusedButNeverCrashes) {
  const RoomListing room{"room", false, true, true, 2, 10, ParseJson(R"({"map":"a","Level":3,"on":true})")};
  const wire::Message messages[] = {
      wire::Call{1, 2, 100'010, "Say", {"hi", 5, 0.5f, 0.1, true, nullptr, Value::List{"a", "b"}}},
      wire::RoomJoined{room, 2, 1, {{1, "ann"}}, {{100'010, "Puppet", {}}}},
      wire::CreateRoom{"lobby", "ann", room, {"map"}},
      wire::Move{100'010, 7, {{1, 2, 3}, kNoRotation, 0}},
  };
  Random random(1);
  for (const wire::Message& message : messages) {
    const Bytes packet = wire::Encode(message);
    // Encoding the decoded message must give back the same bytes, which compares all fields
    // without needing equality on the message types.
    EXPECT_EQ(wire::Encode(wire::Decode(packet)), packet);
    // Every proper prefix, from no bytes up to one short of the whole, must be refused.
    for (std::size_t size = 0; size < packet.size(); ++size) {
      EXPECT_THROW(wire::Decode(std::span(packet).first(size)), DataError);
    }
    // Overwrites one byte at random. The result may still be a valid message, so no outcome is
    // demanded; but any exception other than DataError fails the test. The fixed seed makes the
    // damage repeatable.
    for (int i = 0; i < 500; ++i) {
      Bytes damaged = packet;
      damaged[random.Next() % packet.size()] = static_cast<std::uint8_t>(random.Next());
      try {
        wire::Decode(damaged);
      } catch (const DataError&) {
      }
    }
  }
  EXPECT_THROW(wire::Encode(wire::Move{1, 0, {{NAN, 0, 0}}}), DataError);
  // A null rotation would read as NaN, which nobody could pass on.
  EXPECT_THROW(wire::Decode(wire::Encode(wire::Move{1, 0, {{0, 0, 0}, Quat(0, 0, 0, 0)}})), DataError);
  // The second letter takes two bytes in UTF-8, so the text has three. A limit of 2 would cut that
  // letter in half, and Clip drops it whole.
  EXPECT_EQ(wire::Clip("aЖ", 2), "a");
}

TEST_F(RealtimeTest, CallsReachTheirTargetsWithTheTrueSenderAndCheckedArguments) {
  TestGame& ann = Join("ann");
  NetworkView& view = SpawnPuppet();
  TestGame& bob = Join("bob");
  TestGame& cat = Join("cat");
  // Gives the puppet time to appear in the games of bob and cat before calls are aimed at it.
  network.Run(0.1);

  ann.Enter();
  // Players are numbered in the order they joined: ann is 1, bob 2 and cat 3. A plain number as
  // the target reaches that player alone, while RpcTarget::all includes the caller.
  Realtime::Call(view, "Say", RpcTarget::others, {"others", 1});
  Realtime::Call(view, "Say", RpcTarget::all, {"all", 2});
  Realtime::Call(view, "Say", 3, {"cat", 3});
  // Three calls that bob must ignore: one lacks the number, one has a list in its place, and one
  // names a method that is not a remote call. Each is logged once, which makes the 3 counted at
  // the end.
  Realtime::Call(view, "Say", 2, {"too few"});
  Realtime::Call(view, "Say", 2, {"no number", Value::List{}});
  Realtime::Call(view, "Private", 2);
  bob.ExpectError("ignored the call");
  cat.Enter();
  // Each game holds its own copy of the puppet, so cat has to look it up by the shared id; the
  // reference above belongs to ann's game.
  Realtime::Call(*Realtime::FindView(view.viewId), "Say", RpcTarget::master, {"master", 4});
  network.Run(0.1);

  EXPECT_THAT(Heard(ann), ElementsAre("ann: all x2", "cat: master x4"));
  EXPECT_THAT(Heard(bob), ElementsAre("ann: others x1", "ann: all x2"));
  EXPECT_THAT(Heard(cat), ElementsAre("ann: others x1", "ann: all x2", "ann: cat x3"));
  EXPECT_EQ(bob.TimesLogged("ignored the call"), 3);
}

TEST_F(RealtimeTest, ANickIsTakenFromTheRoomAsOneLineThatCantWrapIntoAnothersLine) {
  // Runs of spaces shrink to one, spaces at the ends go, and line breaks and control characters
  // vanish without leaving a space. So "hi\n\nAnn" becomes "hiAnn", while a break followed by
  // spaces still leaves one space.
  const std::pair<std::string, std::string> nicks[] = {
      {"Bob" + std::string(118, ' ') + "Ann: hi", "Bob Ann: hi"},
      {" \tZo\u00eb\r\n  the   \u2603 \x07", "Zo\u00eb the \u2603"},
      {"x: hi\n\nAnn", "x: hiAnn"},
  };
  TestGame& ann = Join("ann");
  for (const auto& [nick, shown] : nicks) Join(nick);
  TestGame& cat = Join("cat");
  network.Run(0.2);
  // As each one came in, and as the last one found those who were there.
  for (TestGame* game : {&ann, &cat}) {
    game->Enter();
    std::vector<std::string> taken;
    for (const RoomPlayer& player : Realtime::Room()->players) taken.push_back(player.nick);
    EXPECT_THAT(taken, ElementsAre("ann", nicks[0].second, nicks[1].second, nicks[2].second, "cat"));
  }
}

TEST_F(RealtimeTest, ObjectsBelongToTheirSpawnerAndGoWithIt) {
  TestGame& ann = Join("ann");
  NetworkView& kept = SpawnPuppet();
  const int keptId = kept.viewId;
  // Moved before bob comes in, so his copy must start from the current position and not from where
  // it was spawned. The second puppet is already destroyed and must not reach him at all.
  kept.object->SetPosition({9, 9, 9});
  Realtime::Destroy(SpawnPuppet().object);
  network.Run(0.2);

  TestGame& bob = Join("bob");
  ASSERT_EQ(Scenes::FindAll<Puppet>().size(), 1u);
  // A Ref turns empty when its object is destroyed. The wait for ann's departure uses that, where
  // a plain reference would dangle.
  const Ref<NetworkView> copy = Realtime::FindView(keptId);
  EXPECT_EQ(copy->object->Position(), Vec3(9));
  EXPECT_EQ(copy->Owner().nick, "ann");
  EXPECT_FALSE(copy->IsMine());
  bob.ExpectError("not this player's to destroy");
  Realtime::Destroy(copy->object);

  ann.Enter();
  Realtime::LeaveRoom();
  EXPECT_TRUE(network.RunUntil(bob, [&] { return !copy; }));
  // The lead passes on before the departure is reported, so a listener that hears of someone
  // leaving already has a valid master.
  EXPECT_THAT(Heard(bob), ElementsAre("bob leads", "ann left"));
  EXPECT_TRUE(network.RunUntil(ann, Realtime::IsReady));
}

TEST_F(RealtimeTest, OnABadLineMotionIsSmoothCallsArriveAndClocksAgree) {
  TestGame& ann = Join("ann");
  NetworkView& view = SpawnPuppet();
  TestGame& bob = Join("bob", {.loss = 0.1f, .delaySeconds = 0.15});
  const Object* copy = Realtime::FindView(view.viewId)->object;

  constexpr float kStep = 10 * kTestFrame;
  // Counts the frames in which the copy's step differs from the owner's by more than a quarter.
  // The first 100 frames are left out while the motion settles, so 24 uneven ones among the
  // remaining 500 are tolerated.
  int unevenFrames = 0;
  for (int frame = 0; frame < 600; ++frame) {
    ann.Enter();
    view.object->SetPosition(view.object->Position() + kStep * kForward);
    // Fifty calls numbered 0 to 49. Hearing exactly 50 with "x49" as the last shows that none was
    // lost or doubled, in spite of the loss on the line.
    if (frame < 50) Realtime::Call(view, "Say", RpcTarget::others, {"n", frame});
    const float before = copy->Position().z;
    network.Step();
    if (frame >= 100 && std::abs(copy->Position().z - before - kStep) > kStep / 4) ++unevenFrames;
  }
  EXPECT_LT(unevenFrames, 25);
  // The copy trails by 2 to 4 units. At 10 units a second that is 0.2 to 0.4 s, which covers the
  // line's delay and the smoothing.
  EXPECT_NEAR(view.object->Position().z - copy->Position().z, 3, 1);

  const auto calls = Heard(bob);
  ASSERT_EQ(calls.size(), 50u);
  EXPECT_EQ(calls.back(), "ann: n x49");
  // Heard has just made bob's game the current one, so this reads his clock. Both readings are
  // taken without a network step between them.
  const double bobsTime = Realtime::ServerTime();
  ann.Enter();
  EXPECT_NEAR(Realtime::ServerTime(), bobsTime, 0.03);
}

TEST_F(RealtimeTest, TheLobbyShowsALockThatOnlyThePasswordOpens) {
  TestGame& ann = Connect("ann");
  const Value properties = Value::Map{{"Password", wire::MakeLock("sesame")}, {"hidden", 1}};
  // Only the properties named for the lobby are listed there, so "hidden" must stay unknown to
  // players outside the room.
  Realtime::CreateRoom("room", {.maxPlayers = 2, .properties = properties, .lobbyProperties = {"Password"}},
                       "hall");
  TestGame& bob = Connect("bob");
  Realtime::JoinLobby("hall");
  ASSERT_TRUE(network.RunUntil(bob, Realtime::InLobby));
  const RoomListing listing = state<Diary>().rooms.at(0);
  EXPECT_FALSE(listing.properties.Find("hidden"));
  const std::string lock = listing.properties.At("Password").AsString();
  EXPECT_FALSE(Contains(lock, "sesame"));

  // The game passed in must be the current one, because JoinRoom acts on that. IsReady comes back
  // after success and refusal alike, so InRoom tells them apart, and the first new diary line
  // gives the reason for a refusal.
  const auto tryJoin = [&](TestGame& game, const std::string& room, const std::string& proof) {
    Realtime::JoinRoom(room, proof);
    EXPECT_TRUE(network.RunUntil(game, Realtime::IsReady));
    return Realtime::InRoom() ? "in" : Heard(game).at(0);
  };
  // None of these may open the room: no proof, the lock sent back as it was listed, a part cut out
  // of it, and a proof made from a password that differs in one capital.
  for (const std::string& proof :
       {std::string(), lock, Split(lock, ':')[1], wire::MakeProof(lock, "Sesame")}) {
    EXPECT_EQ(tryJoin(bob, "room", proof), "Wrong password!");
  }
  EXPECT_EQ(tryJoin(bob, "other", ""), "The room does not exist");
  EXPECT_EQ(tryJoin(bob, "room", wire::MakeProof(lock, "sesame")), "in");
  // The room holds two, and ann and bob fill it, so even the right password gets cat no further.
  EXPECT_EQ(tryJoin(Connect("cat"), "room", wire::MakeProof(lock, "sesame")), "The room is full");

  // The room ends while bob is out of the lobby.
  for (TestGame* game : {&ann, &bob}) {
    game->Enter();
    Realtime::LeaveRoom();
  }
  ASSERT_TRUE(network.RunUntil(bob, Realtime::IsReady));
  Realtime::JoinLobby("hall");
  ASSERT_TRUE(network.RunUntil(bob, Realtime::InLobby));
  // On his return bob is told of the room as removed, and does not merely find it absent. A client
  // that kept the earlier list can thus delete the entry.
  EXPECT_TRUE(state<Diary>().rooms.at(0).removed);
}

TEST_F(RealtimeTest, TheRelayDropsAnOffenderAndItsRoomGoesOn) {
  TestGame& ann = Join("ann");
  const int view = SpawnPuppet().viewId;
  TestGame& bob = Join("bob");
  // Bob must hear this under eve's name, which shows that the sender is set from the connection
  // and not from what the packet claims.
  const Bytes forgedCall = wire::Encode(wire::Call{1, 2, view, "Say", {"forged", 1}});
  // One offence for each pass: bytes that are no message, removing ann's puppet, spawning under an
  // id from ann's range, announcing a new master, and 1500 ClaimMaster messages in a row.
  const std::vector<Bytes> offences[] = {
      {{0xff, 0xff, 0x01}},
      {wire::Encode(wire::Despawn{view})},
      {wire::Encode(wire::Spawn{view + 10, "Puppet", {}})},
      {wire::Encode(wire::MasterSwitched{2})},
      std::vector(1500, wire::Encode(wire::ClaimMaster{})),
  };
  for (const auto& offence : offences) {
    // A bare host speaks the wire format directly, so it can send packets that the ordinary client
    // would not.
    wire::Host eve(*network.SharedClock(), *wire::Resolve(fmt::format("127.0.0.1:{}", network.RelayPort())));
    std::optional<wire::HostEvent> event;
    // The first event brings the relay's peer id, without which nothing can be sent.
    ASSERT_TRUE(network.RunUntil(bob, [&] { return (event = eve.Poll()).has_value(); }));
    const wire::PeerId relay = event->peer;
    eve.Send(relay, wire::Encode(wire::Hello{.appId = "test"}), true);
    eve.Send(relay, wire::Encode(wire::JoinRoom{"room", "eve", ""}), true);
    eve.Send(relay, forgedCall, true);
    // Tries to move ann's puppet. The position checked at the end of the pass must still be the
    // one it was spawned at.
    eve.Send(relay, wire::Encode(wire::Move{view, 0, {{5, 5, 5}}}), true);
    for (const Bytes& packet : offence) eve.Send(relay, packet, true);
    // Each poll overwrites the event, so the wait ends only on a goodbye that gives broken rules
    // as its reason.
    EXPECT_TRUE(network.RunUntil(bob, [&] {
      event = eve.Poll();
      return event && event->reason == wire::Goodbye::brokeRules;
    }));
    network.Run(0.2);
    EXPECT_THAT(Heard(bob), ElementsAre("eve: forged x1", "eve left"));
    EXPECT_EQ(Realtime::FindView(view)->object->Position(), Vec3(1, 2, 3));
  }
  ann.Enter();
  EXPECT_TRUE(Realtime::IsMaster());
}

TEST_F(RealtimeTest, AConnectionThatComesAndGoesIsRefusedSurplusEntriesButStaysConnected) {
  Join("ann");
  TestGame& bob = Connect("bob");
  // Leaves the room after each try, even a refused one, and waits until the client is ready again.
  // The next try therefore starts from the same state.
  const auto enter = [&] {
    Realtime::JoinRoom("room");
    EXPECT_TRUE(network.RunUntil(bob, Realtime::IsReady));
    const bool entered = Realtime::InRoom();
    Realtime::LeaveRoom();
    EXPECT_TRUE(network.RunUntil(bob, Realtime::IsReady));
    return entered;
  };
  std::vector<bool> entries;
  // Twelve entries in quick succession: the first five must succeed, and at most seven in all. The
  // refusals do not cost the connection, and a second's pause is enough to be let in again.
  for (int i = 0; i < 12; ++i) entries.push_back(enter());
  EXPECT_THAT(std::vector(entries.begin(), entries.begin() + 5), ::testing::Each(true)) << "a short burst";
  EXPECT_LT(std::ranges::count(entries, true), 8);
  EXPECT_THAT(Heard(bob), ::testing::Contains("The server is full"));
  EXPECT_TRUE(Realtime::IsOnline());
  network.Run(1);
  EXPECT_TRUE(enter());
}

TEST_F(RealtimeTest, SilenceEndsAConnectionInSteppedTime) {
  TestGame& ann = Join("ann");
  TestGame& bob = Join("bob");
  // Twenty seconds without calls are not silence as long as both games keep running, so nobody may
  // be dropped.
  network.Run(20);
  EXPECT_THAT(Heard(bob), IsEmpty());
  // A frozen game stops answering, and 12 s of that is enough for the relay to give it up.
  network.Freeze(ann);
  network.Run(12);
  EXPECT_THAT(Heard(bob), ElementsAre("bob leads", "ann left"));
  network.KillRelay();
  network.Run(12);
  EXPECT_THAT(Heard(bob), ElementsAre("timeout"));
  // Heard left bob current, so he is the one who reconnects. With the relay gone the attempt
  // itself fails, and the cause differs from that of a connection that was lost.
  Realtime::Connect();
  network.Run(6);
  EXPECT_THAT(Heard(bob), ElementsAre("serverUnreachable"));
}

TEST_F(RealtimeTest, AToneIsHeardByTheOtherPlayerOnlyWhileVoiceIsOn) {
  TestGame& ann = Join("ann");
  // Ann's game is current here and gets the microphone and the recorder. After the next Join it is
  // bob's, which gets the output and the speakers.
  app().Provide<Microphone>(std::make_shared<ToneMicrophone>());
  auto* recorder = Object::Create("Voice")->Add<VoiceRecorder>();
  Join("bob", {.loss = 0.05f, .delaySeconds = 0.05});
  const auto output = AudioOutput::OpenLoopback();
  app().Provide(output);
  auto* speakers = Object::Create("Voices")->Add<VoiceSpeakers>();

  ann.Enter();
  recorder->StartRecording();
  recorder->transmitEnabled = true;
  // The recorder is sending already, so the quiet comes from the speakers, which start out muted.
  EXPECT_LT(ToneHeard(network, *output), 0.001) << "muted from the start";
  speakers->muted = false;
  EXPECT_GT(ToneHeard(network, *output), 0.1);
  ann.Enter();
  // The speakers stay on this time, so the silence must come from the recorder having stopped.
  recorder->StopRecording();
  EXPECT_LT(ToneHeard(network, *output), 0.001);
}

TEST(JitterBuffer, ReordersFramesAndGivesUpOnLostOnes) {
  JitterBuffer buffer;
  // Plays all that is due at the given time. A frame given up as lost comes back empty and is
  // written as "_", while no frame at all ends the loop.
  const auto drain = [&](double now) {
    std::string played;
    while (const auto frame = buffer.Next(now)) played += frame->empty() ? "_" : *frame;
    return played;
  };
  // Sequence numbers wrap after 65535, so the order is 65535, 0, 1. Frame 1 arrives early and is
  // held back until 0 has come, which then releases "bc".
  buffer.Add(65535, "a", 0);
  buffer.Add(1, "c", 0);
  EXPECT_EQ(drain(0), "a");
  buffer.Add(0, "b", 0.02);
  buffer.Add(3, "e", 0.02);
  EXPECT_EQ(drain(0.02), "bc");
  // Frame 2 is still missing 0.08 s after frame 3 came in, so it is given up and "e" follows the
  // gap. When 2 turns up afterwards it is too late and gets dropped.
  EXPECT_EQ(drain(0.1), "_e");
  buffer.Add(2, "d", 0.1);
  EXPECT_EQ(drain(1), "");
  // A jump from 3 to 9000 counts as a new beginning and plays at once, without thousands of lost
  // frames in between.
  buffer.Add(9000, "z", 1);
  EXPECT_EQ(drain(1), "z");
}

}  // namespace
}  // namespace zv
