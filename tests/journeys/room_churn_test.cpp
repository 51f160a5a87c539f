#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include <fmt/format.h>

#include "foundation/util/json_manager.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "gameplay/multiplayer/record/room_record.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "platform/realtime/realtime.hpp"
#include "platform/realtime/wire/host.hpp"
#include "progression/maps/map_catalogue.hpp"
#include "support/party.hpp"

namespace zv {
namespace {

/// A connection of its own that comes into a room and goes again, as often as the relay takes its calls
/// without dropping it.
class Churner {
 public:
  enum class Pace {
    /// In for a moment, then out, then asking again at once.
    moment,
    /// Asks as often as the relay lets one connection enter, and leaves the moment it is in.
    relays,
    /// The same, but each entry on a new connection, which the relay has never seen in a room.
    reconnects,
    /// Makes a room of its own, named after the room it was given, as often as the relay lets it, and
    /// leaves it the moment it is in, which ends it.
    makesRooms,
    /// Makes a room of that name, which the lobby lists but no game may join, and stays in it.
    holdsARoom,
  };

  Churner(TestNetwork& network, std::string room, Pace pace = Pace::moment, double startIn = 0)
      : clock_(*network.SharedClock()),
        relayAddress_(*wire::Resolve(fmt::format("127.0.0.1:{}", network.RelayPort()))),
        host_(std::make_unique<wire::Host>(clock_, relayAddress_)),
        room_(std::move(room)),
        pace_(pace),
        nextAt_(clock_.Seconds() + startIn) {}

  /// Between frames: reads what came, and enters or leaves when it is time.
  void Step(double now) {
    while (const auto event = host_->Poll()) {
      if (event->kind == wire::HostEvent::Kind::connected) {
        relay_ = event->peer;
        Send(wire::Hello{.appId = "test"});
      }
      dropped_ |= event->kind == wire::HostEvent::Kind::disconnected;
      if (event->kind == wire::HostEvent::Kind::received) Read(wire::Decode(event->packet));
    }
    if (!relay_ || now < nextAt_) return;
    if (pace_ == Pace::holdsARoom) {
      Value properties;
      properties.Set("RoomType", 0);  // and no version, which no game takes
      Send(wire::CreateRoom{"MainLobby", "holder", {.name = room_, .properties = properties}, {"RoomType"}});
      nextAt_ = std::numeric_limits<double>::infinity();
      return;
    }
    if (pace_ == Pace::makesRooms) {
      Send(wire::CreateRoom{"MainLobby", "churner", {.name = fmt::format("{}{}", room_, entries_)}, {}});
      nextAt_ = now + kRelaysEntrySeconds;
      return;
    }
    if (pace_ != Pace::moment) {
      Send(wire::JoinRoom{room_, "churner", ""});
      nextAt_ = now + kRelaysEntrySeconds;
      return;
    }
    inside_ = !inside_;
    inside_ ? Send(wire::JoinRoom{room_, "churner", ""}) : Send(wire::LeaveRoom{});
    nextAt_ = now + kHalfCycleSeconds;
  }

  /// What it says each time it is in, before it leaves, for the actor number that it has this time.
  using Saying = std::function<std::vector<wire::Message>(int actor)>;
  void EachTimeIn(Saying saying) { eachTimeIn_ = std::move(saying); }
  void EachTimeIn(std::vector<wire::Message> messages) {
    EachTimeIn([messages](int) { return messages; });
  }
  bool Dropped() const { return dropped_; }
  int Entries() const { return entries_; }

 private:
  /// An entry costs 30 calls and a leave one, of the 200 a second that the relay allows.
  static constexpr double kHalfCycleSeconds = 0.08;
  /// The relay lets one connection enter rooms twice a second.
  static constexpr double kRelaysEntrySeconds = 0.5;

  void Read(const wire::Message& message) {
    if (!std::holds_alternative<wire::RoomJoined>(message)) return;
    ++entries_;
    if (pace_ == Pace::moment || pace_ == Pace::holdsARoom) return;
    if (eachTimeIn_) {
      for (const wire::Message& said : eachTimeIn_(std::get<wire::RoomJoined>(message).actor)) Send(said);
    }
    Send(wire::LeaveRoom{});
    if (pace_ != Pace::reconnects) return;
    host_ = std::make_unique<wire::Host>(clock_, relayAddress_);
    relay_.reset();
  }

  void Send(const wire::Message& message) {
    host_->Send(*relay_, wire::Encode(message), true);
    host_->Flush();
  }

  const Clock& clock_;
  wire::Address relayAddress_;
  std::unique_ptr<wire::Host> host_;
  std::string room_;
  Pace pace_;
  std::optional<wire::PeerId> relay_;
  bool inside_ = false;
  double nextAt_ = 0;
  bool dropped_ = false;
  int entries_ = 0;
  Saying eachTimeIn_;
};

/// A chat history of legal lines, all in the master's name, of at least that many bytes.
std::string LongHistory(const UserInfo& writer, std::size_t bytes) {
  ChatingManager::MessagesStorage history;
  std::string json;
  for (int id = 1; json.size() < bytes; ++id) {
    history.messages.push_back({id, writer, fmt::format("{:0>160}", id)});
    json = JsonManager::ToJson(history);
  }
  return json;
}

bool Online() {
  return MultiplierMainManager::IsInRoom() && !Realtime::OfflineMode();
}

/// Ann, the master, and Bob in a room of the first map, and connections of others that come and go.
class RoomChurn : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(party.PlayOnline(ann));
    ASSERT_TRUE(party.PlayOnline(bob));
    ann.Enter();
    room = Realtime::Room()->name;
  }

  /// Steps the games and the churners; `eachFrame` looks at them after every frame.
  void Churn(double seconds, const std::function<void()>& eachFrame = {}) {
    for (int frame = 0; frame < RoundToInt(seconds / kTestFrame); ++frame) {
      party.Step();
      for (Churner& churner : churners) churner.Step(party.SharedClock()->Seconds());
      if (eachFrame) eachFrame();
    }
  }

  /// Steps until the condition holds, for at most so long; returns how long it took.
  double ChurnUntil(const std::function<bool()>& condition, double seconds,
                    const std::function<void()>& eachFrame = {}) {
    double waited = 0;
    for (; !condition() && waited < seconds; waited += kTestFrame) Churn(kTestFrame, eachFrame);
    return waited;
  }

  /// How often the churners came in, all together. None of them is dropped for it.
  int Entries() const {
    int entries = 0;
    for (const Churner& churner : churners) {
      EXPECT_FALSE(churner.Dropped());
      entries += churner.Entries();
    }
    return entries;
  }

  bool InTheRoom(TestGame& game) const {
    game.Enter();
    return Online() && Realtime::Room()->name == room;
  }

  /// Ann's record gets a chat history of 31 KB, which every joiner is owed; returns the history.
  std::string GiveTheMasterALongHistory() {
    ann.Enter();
    RoomUpdatesController::Info record = *RoomUpdatesController::Data();
    std::string history = LongHistory(MultiplierMainManager::LocalUser(), 31 * 1024);
    std::erase_if(record.packages,
                  [](const auto& package) { return package.id == ChatingManager::kPackage; });
    record.packages.push_back({ChatingManager::kPackage, history, 0});
    RoomUpdatesController::SetData(std::move(record));
    return history;
  }

  static bool HasHistory(TestGame& game, const std::string& history) {
    game.Enter();
    const auto* record = RoomUpdatesController::Data();
    const auto* package = record ? record->Find(ChatingManager::kPackage) : nullptr;
    return package && package->value == history;
  }

  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  TestGame& bob = party.AddPlayer("Bob");
  std::string room;
  std::deque<Churner> churners;
};

TEST_F(RoomChurn, ConnectionsThatComeAndGoDropNoMasterAndAJoinerStillGetsTheRecordInTime) {
  const std::string history = GiveTheMasterALongHistory();
  for (int i = 0; i < 3; ++i) churners.emplace_back(party, room);
  bob.Enter();
  const std::uint64_t bobHadBytes = Realtime::BytesReceived();
  Churn(30);
  EXPECT_GE(Entries(), 50) << "they came and went all along, as fast as the room takes newcomers";
  for (TestGame* game : {&ann, &bob}) EXPECT_TRUE(InTheRoom(*game));
  bob.Enter();
  EXPECT_LT(static_cast<double>(Realtime::BytesReceived()) - static_cast<double>(bobHadBytes),
            50.0 * static_cast<double>(history.size()))
      << "the record travels about once a second, however many come and go";

  TestGame& cid = party.AddPlayer("Cid");
  ASSERT_TRUE(party.OpenOnline(cid, "OnlineButton"));
  cid.Enter();
  ASSERT_TRUE(Tap(cid, MapsList::Maps().front()->displayName()) && Tap(cid, "ZU VREL"));
  for (int frame = 0; !Online() && frame < RoundToInt(20 / kTestFrame); ++frame) {
    Churn(kTestFrame);
    cid.Enter();
  }
  ASSERT_TRUE(Online());
  EXPECT_EQ(Realtime::Room()->name, room);
  for (int frame = 0; !HasHistory(cid, history) && frame < RoundToInt(2 / kTestFrame); ++frame)
    Churn(kTestFrame);
  EXPECT_TRUE(HasHistory(cid, history)) << "the joiner has the master's record within two seconds";
}

TEST_F(RoomChurn, ManyConnectionsThatComeAndGoAtTheRelaysPaceDropNoMember) {
  TestGame& cid = party.AddPlayer("Cid");
  ASSERT_TRUE(party.OpenOnline(cid, "OnlineButton"));
  cid.AllowError("[OnJoinRoomFailed] The server is full");
  // Each of them alone keeps within what the relay allows a connection: 120 entries a second together.
  constexpr int kChurners = 60;
  for (int i = 0; i < kChurners; ++i)
    churners.emplace_back(party, room, Churner::Pace::relays, 0.5 * i / kChurners);

  constexpr double kAttackSeconds = 30;
  constexpr double kCidAsksAt = 10;
  double now = 0;
  bool together = true;
  Churn(kAttackSeconds, [&] {
    now += kTestFrame;
    if (together && !(InTheRoom(ann) && InTheRoom(bob))) {
      together = false;
      ADD_FAILURE() << "Ann or Bob was dropped at " << now << " s";
    }
    if (std::abs(now - kCidAsksAt) < kTestFrame / 2) {
      cid.Enter();
      ASSERT_TRUE(Tap(cid, MapsList::Maps().front()->displayName()) && Tap(cid, "ZU VREL"));
    }
  });
  EXPECT_LE(Entries(), 10 + 2 * kAttackSeconds) << "the room takes its newcomers at its own pace";
  // Refused as the server is full, the joiner looks for a room again a second later, as long as it has
  // to: it stays online, and never knocks in a tight loop.
  cid.Enter();
  EXPECT_TRUE(Realtime::IsOnline() && !Realtime::OfflineMode());
  EXPECT_LE(cid.TimesLogged("[OnJoinRoomFailed]"), kAttackSeconds - kCidAsksAt + 2);
}

TEST_F(RoomChurn, AConnectionThatKeepsComingBackBringsNoMoreLinesToALogThanOneThatStays) {
  // Ann, the master, answers each call of the record's that is not the master's with a line.
  const wire::Call refused{0, wire::Call::kOthers, 1, "RoomInfoChanged", {Value("{}")}};
  const auto othersLines = [&] {
    return ann.TimesLogged("is not the master") + ann.TimesLogged("more refused calls than are logged");
  };
  churners.emplace_back(party, room, Churner::Pace::relays)
      .EachTimeIn(std::vector<wire::Message>(20, refused));
  constexpr double kSeconds = 20;
  Churn(kSeconds);
  EXPECT_GE(Entries(), 30) << "it came in twice a second";
  EXPECT_LE(othersLines(), 10 + 2 * kSeconds) << "no more than a sender that stays may bring";

  // Bob, in the room all along, still gets his line while the newcomers are not heard.
  const int before = othersLines();
  bob.Enter();
  MultiplierMainManager::SendRPC(RoomUpdatesController::Instance()->object, "RoomInfoChanged",
                                 RpcTarget::others, {"{}"});
  Churn(1);
  EXPECT_EQ(ann.TimesLogged("player 2 is not the master"), 1);
  EXPECT_EQ(othersLines(), before + 1);
}

TEST_F(RoomChurn, AConnectionThatKeepsComingBackFinishesAndChatsNoMoreOftenThanOneThatStays) {
  ann.Enter();
  const int record = MultiplierMainManager::GetView(RoomUpdatesController::Instance()->object)->viewId;
  // Each time in, as another player, it tells of a finish and brings as many lines as three packages may.
  int lines = 0;
  churners.emplace_back(party, room, Churner::Pace::relays).EachTimeIn([&](int actor) {
    const int runner = actor * wire::kViewsPerActor + 1;
    std::vector<wire::Message> said{
        wire::Spawn{runner, "FPSControllerVrel", {}},
        wire::Call{0, wire::Call::kOthers, runner, "RPC_UserFinished", {Value("12.34 s")}}};
    for (int package = 0; package < 3; ++package) {
      ChatingManager::MessagesStorage history;
      for (int line = 0; line < 5; ++line)
        history.messages.push_back({++lines, {actor, "churner"}, fmt::format("flood {}", lines)});
      const RoomUpdatesController::PackageGroup group{
          {{ChatingManager::kPackage, JsonManager::ToJson(history)}}};
      said.push_back(wire::Call{
          0, wire::Call::kOthers, record, "RoomPackagesUpdated", {Value(JsonManager::ToJson(group))}});
    }
    return said;
  });
  const auto othersLines = [&] {
    return ann.TimesLogged("[UserFinishedMap]") + ann.TimesLogged("writes faster than anybody types") +
           ann.TimesLogged("more refused calls than are logged");
  };
  std::map<TestGame*, std::set<int>> flood;
  const auto takeFlood = [&] {
    for (TestGame* game : {&ann, &bob}) {
      game->Enter();
      for (const auto& message : ChatingManager::Data().messages) {
        if (message.content.starts_with("flood")) flood[game].insert(message.messageId);
      }
    }
  };
  constexpr double kSeconds = 20;
  Churn(kSeconds, takeFlood);
  EXPECT_GE(Entries(), 30) << "it came in twice a second";
  for (TestGame* game : {&ann, &bob}) {
    EXPECT_LE(game->TimesLogged("[UserFinishedMap]"), 1 + kSeconds) << "a finish a second at most";
    EXPECT_LE(std::ssize(flood[game]), 8 + 4 * kSeconds) << "four lines a second at most";
  }
  EXPECT_LE(othersLines(), 10 + 2 * kSeconds) << "no more than a sender that stays may bring";

  // A newcomer's first line, written the moment it is in, before it has the record, reaches everybody.
  TestGame& cid = party.AddPlayer("Cid");
  ASSERT_TRUE(party.OpenOnline(cid, "OnlineButton"));
  cid.Enter();
  ASSERT_TRUE(Tap(cid, MapsList::Maps().front()->displayName()) && Tap(cid, "ZU VREL"));
  for (int frame = 0; !InTheRoom(cid) && frame < RoundToInt(10 / kTestFrame); ++frame) Churn(kTestFrame);
  ASSERT_TRUE(InTheRoom(cid));
  ChatingManager::SendMessage("hi, just in", MultiplierMainManager::LocalUser());
  Churn(2);
  for (TestGame* game : {&ann, &bob, &cid}) {
    game->Enter();
    const auto& messages = ChatingManager::Data().messages;
    EXPECT_EQ(std::ranges::count(messages, std::string("hi, just in"), &ChatingManager::Message::content), 1)
        << MultiplierMainManager::LocalUser().name;
  }
}

TEST_F(RoomChurn, ARoomListThatKeepsChangingTakesAFewLinesOfTheLogOfAGameInTheLobby) {
  TestGame& cid = party.AddPlayer("Cid");
  ASSERT_TRUE(party.OpenOnline(cid, "OnlineButton"));
  const int before = cid.TimesLogged("[OnRoomListUpdate]");
  for (int i = 0; i < 10; ++i)
    churners.emplace_back(party, fmt::format("grief{}_", i), Churner::Pace::makesRooms);
  constexpr double kSeconds = 10;
  Churn(kSeconds);
  EXPECT_GE(Entries(), 150) << "each of them made rooms twice a second";
  EXPECT_LE(cid.TimesLogged("[OnRoomListUpdate]") - before, 5 + 2 * kSeconds);
  cid.Enter();
  EXPECT_TRUE(Realtime::InLobby());
}

TEST_F(RoomChurn, RoomsThatNobodyMayJoinTakeAFewLinesOfTheLogOfAGameThatLooksForOne) {
  for (int i = 0; i < 100; ++i)
    churners.emplace_back(party, fmt::format("held{}", i), Churner::Pace::holdsARoom);
  Churn(1);
  ASSERT_EQ(Entries(), 100);
  TestGame& cid = party.AddPlayer("Cid");
  ASSERT_TRUE(party.OpenOnline(cid, "OnlineButton"));
  cid.Enter();
  ASSERT_EQ(MultiplierMainManager::RoomsArray().size(), 101);
  Churn(3);  // The list's lines at joining the lobby are through.
  const int before = cid.TimesLogged("Check Room");
  cid.Enter();
  ASSERT_TRUE(Tap(cid, MapsList::Maps().front()->displayName()) && Tap(cid, "ZU VREL"));
  Churn(2);
  EXPECT_TRUE(InTheRoom(cid)) << "Ann's room is the one that Cid may join";
  EXPECT_LE(cid.TimesLogged("Check Room") - before, 5 + 2 * 2);
}

TEST_F(RoomChurn, AGameThatGivesUpWaitingForAPlaceHoldsNobodyBack) {
  for (int i = 0; i < 60; ++i) churners.emplace_back(party, room, Churner::Pace::reconnects, i / 120.0);
  Churn(30);
  // Three games from one address: the first is in at once, the others wait for places that the room can
  // spare, Eve before Fay.
  std::vector<TestGame*> games;
  for (const char* name : {"Dan", "Eve", "Fay"}) {
    games.push_back(&party.AddPlayer(name, {.sharedAddress = 1}));
    ASSERT_TRUE(party.OpenOnline(*games.back(), "OnlineButton"));
    games.back()->AllowError("[OnJoinRoomFailed] The server is full");
  }
  TestGame& eve = *games[1];
  TestGame& fay = *games[2];
  for (TestGame* game : games) {
    game->Enter();
    ASSERT_TRUE(Tap(*game, MapsList::Maps().front()->displayName()) && Tap(*game, "ZU VREL"));
    if (game == &eve) Churn(0.2);
  }
  ASSERT_LT(ChurnUntil([&] { return eve.TimesLogged("[OnJoinRoomFailed]") > 0; }, 3), 3);
  // Eve quits. Fay is in as soon as the room spares a place, not once the relay gives up on Eve asking.
  eve.Restart();
  const double waited = ChurnUntil([&] { return InTheRoom(fay); }, 20);
  EXPECT_LE(waited, 3);
}

/// Who asks the room for a place while a griefer's connections come and go.
enum class Honest {
  /// Cid, who has not been in the room, taps the map.
  newcomer,
  /// Bob switches to watching, which takes him out of the room and asks for a place again.
  returning,
  /// Cid on a line that takes 0.55 s each way: refused, his game asks again only every 2.1 s.
  slowLine,
  /// Six games behind one router, so from one address, tap the map at once.
  partyBehindOneAddress,
};

/// Connections of a griefer's, all from one address and each within what the relay allows one connection:
/// in twice a second, out at once.
struct Griefers {
  int connections = 0;
  Churner::Pace pace = Churner::Pace::relays;
  Honest asks = Honest::newcomer;
};

std::string Name(const Griefers& griefers) {
  constexpr std::array kAsks{"", "Returning", "SlowLine", "PartyBehindOneAddress"};
  return fmt::format("{}{}{}", griefers.connections,
                     griefers.pace == Churner::Pace::reconnects ? "Reconnecting" : "",
                     kAsks[static_cast<std::size_t>(griefers.asks)]);
}

class RoomGriefers : public RoomChurn, public ::testing::WithParamInterface<Griefers> {
 protected:
  /// Those who ask, in the lobby and ready to tap the map.
  std::vector<TestGame*> AskingGames() {
    switch (GetParam().asks) {
      case Honest::returning: return {&bob};
      case Honest::newcomer: return {&InTheLobby("Cid")};
      case Honest::slowLine: return {&InTheLobby("Cid", {.delaySeconds = 0.55})};
      case Honest::partyBehindOneAddress: {
        std::vector<TestGame*> party;
        for (int i = 0; i < 6; ++i) party.push_back(&InTheLobby(fmt::format("P{}", i), {.sharedAddress = 1}));
        return party;
      }
    }
    return {};
  }

  TestGame& InTheLobby(const std::string& name, LineQuality line = {}) {
    TestGame& game = party.AddPlayer(name, line);
    EXPECT_TRUE(party.OpenOnline(game, "OnlineButton"));
    return game;
  }

  void Ask(TestGame& game) {
    if (&game == &bob) {
      Press(bob, Key::escape);
      ASSERT_TRUE(Tap(bob, "SpectateButton"));
      return;
    }
    game.Enter();
    ASSERT_TRUE(Tap(game, MapsList::Maps().front()->displayName()) && Tap(game, "ZU VREL"));
  }
};

TEST_P(RoomGriefers, KeepNoHonestGameOutAndDropNoMember) {
  const std::string history = GiveTheMasterALongHistory();
  const std::vector<TestGame*> asking = AskingGames();
  // A game from an address that somebody came in from within the last minute enters only while the room
  // has places to spare, so it may be refused once or twice. A newcomer never is.
  const bool oneAddress = GetParam().asks == Honest::partyBehindOneAddress;
  const bool bobReturns = GetParam().asks == Honest::returning;
  if (oneAddress || bobReturns) {
    for (TestGame* game : asking) game->AllowError("[OnJoinRoomFailed] The server is full");
  }
  const int connections = GetParam().connections;
  for (int i = 0; i < connections; ++i)
    churners.emplace_back(party, room, GetParam().pace, 0.5 * i / connections);
  const auto allStay = [&](const std::vector<TestGame*>& members) {
    return std::ranges::all_of(members, [&](TestGame* member) { return InTheRoom(*member); });
  };
  bool together = true;
  std::vector<TestGame*> staying{&ann, &bob};
  const auto membersStay = [&] { together = together && allStay(staying); };
  Churn(30, membersStay);  // By now they take whatever place the room frees.

  if (bobReturns) std::erase(staying, &bob);
  for (TestGame* game : asking) Ask(*game);
  double waited = 0;
  if (bobReturns) {
    waited = ChurnUntil([&] { return !InTheRoom(bob); }, 10, membersStay);
    ASSERT_FALSE(InTheRoom(bob)) << "Bob left to come back";
  }
  waited += ChurnUntil([&] { return allStay(asking); }, 40, membersStay);
  // Unhindered, a game is in after the second that it waits in the lobby before it asks, a slow line's
  // game a second later, Bob once his game has found the lobby again, and the last of the party a second
  // after the others. A party from one address takes more of the room's pace than one game.
  EXPECT_LE(waited, oneAddress ? 5 : 4) << "in Ann's room within a few seconds";
  staying.insert(staying.end(), asking.begin(), asking.end());
  Churn(10, membersStay);
  EXPECT_TRUE(together) << "nobody was dropped";
  for (TestGame* game : asking) EXPECT_TRUE(HasHistory(*game, history));
  if (connections > 0) {
    EXPECT_GE(Entries(), 10) << "the griefer still came and went";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Churn, RoomGriefers,
    ::testing::Values(Griefers{1}, Griefers{2}, Griefers{3}, Griefers{60},
                      Griefers{2, Churner::Pace::reconnects}, Griefers{3, Churner::Pace::reconnects},
                      Griefers{60, Churner::Pace::reconnects},
                      Griefers{2, Churner::Pace::reconnects, Honest::returning},
                      Griefers{3, Churner::Pace::reconnects, Honest::returning},
                      Griefers{60, Churner::Pace::reconnects, Honest::returning},
                      Griefers{60, Churner::Pace::relays, Honest::returning},
                      Griefers{3, Churner::Pace::reconnects, Honest::slowLine},
                      Griefers{60, Churner::Pace::reconnects, Honest::slowLine},
                      Griefers{0, Churner::Pace::relays, Honest::partyBehindOneAddress},
                      Griefers{60, Churner::Pace::reconnects, Honest::partyBehindOneAddress}),
    [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace zv
