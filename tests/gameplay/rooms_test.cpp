/*
 * Runs several games on one simulated network and checks how they find rooms, share a room's
 * record and outlive a lost master or relay. Rooms, Record and Probe() act on the game that was
 * entered last, so a case calls Enter before it speaks for a player, and network.Run lets the
 * calls arrive. The fixture's helpers build on each other: NewGame, InLobby, then Play. Many cases
 * send a raw call with SendRPC to the others, which leaves the sender's own record as it was, and
 * then compare what each receiver made of it.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/online_services.hpp"
#include "backend/http/http_client.hpp"
#include "backend/social/social_api.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/text.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/ui/banner_notices.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/loot/loot_manager.hpp"
#include "gameplay/multiplayer/record/sync_manager.hpp"
#include "gameplay/multiplayer/rooms/matchmaking.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/multiplayer/rooms/spawn_pool.hpp"
#include "gameplay/player/course/course_parts.hpp"
#include "support/spawn.hpp"
#include "support/test_network.hpp"

namespace zv {
namespace {

using Rooms = MultiplierMainManager;
using Record = RoomUpdatesController;
using ::testing::ElementsAre;

/// A package that any member may change, so long as it does so in its own name: a pick-up it emptied.
constexpr const char* kNote = "LootItem_7";

/// A pick-up's state as a member's emptying leaves it: that of the container, emptied by the member.
std::string EmptiedState(ItemInfo container, int collector, int amount) {
  // The container came by value, so the shared constants stay as they are. Writing it with
  // JsonManager gives the same text as the record holds, which lets the tests compare whole
  // strings.
  container.isActive = false;
  container.collectedUserId = collector;
  container.collectedAmmount = amount;
  return JsonManager::ToJson(container);
}
/// The containers of every game here, where the runners stand.
const ItemInfo kCoin{1, "soft", 1, 3, true, true};
// The number, the item and the range of 1 to 3 have to agree with what NewGame spawns, or the
// expected states would not match.
const ItemInfo kPurse{2, "soft", 1, 3, true, true};
// This one holds no item and an amount of 0, which is why its emptied state is built with 0.
const ItemInfo kNoted{7, "", 0, 0, true, true};

/// Stands where the run manager does: it spawns a runner when it has a room.
struct RunProbe : Component, IMultiplierListener, IRoomUpdateListener {
  std::vector<RoomType> ControlledTypes() const override {
    return {RoomType::standardMP, RoomType::race, RoomType::offline};
  }
  // Having a runner is what counts as having joined.
  bool JoinSucceed() const override { return runner; }
  // The flag is not looked at: each call spawns a runner and keeps the newest.
  void SetJoinSucceed(bool) override { runner = Rooms::MPInstantiate("Runner", Vec3(0), kNoRotation); }
  void MSPlayerConnectionChanged(const UserInfo&, bool) override {}
  void RoomInfoUpdated(const Record::Info& info, bool first) override {
    firstCalls += first;
    for (const auto& package : info.packages) {
      // An update brings the whole list of packages. Only those with the current update code were
      // changed by it; without this test, an old note would be counted again with each later
      // update.
      if (package.id == kNote && package.updateCode == info.currentUpdateCode) notes.push_back(package.value);
    }
  }

  Ref<Object> runner;
  int firstCalls = 0;
  std::vector<std::string> notes;  ///< Each change of the package kNote.
};

/// Its spawner paints it with its own actor number.
struct PaintProbe : Component {
  // The text names who chose it: in the game of player 2 it is "colour 2". A colour applied to the
  // wrong runner is therefore easy to see.
  std::string Choose() const { return "colour " + std::to_string(Rooms::LocalUser().id); }
  void Apply(const std::string& chosen) { applied.push_back(chosen); }
  std::vector<std::string> applied;
};

// The runner's SyncManager finds both methods by these names, so a renamed method has to be
// renamed in kRunner too.
ZV_DESCRIBE(PaintProbe, Component) {
  ZV_PROPERTIES(Choose);
  ZV_OPERATIONS(Apply);
}

/// On the players' layer, which empties containers.
constexpr const char* kRunner =
    R"({"name": "Runner", "layer": 10, "NetworkView": {"syncPose": true}, "PaintProbe": {},
  "SyncManager": {"data": {"groups": [{"id": "paint", "target": "self.PaintProbe",
                                       "initialize_action": "Choose", "sync_action": "Apply"}]}}})";

RunProbe& Probe() {
  return *FindInstance<RunProbe>();
}

std::vector<int> Members() {
  std::vector<int> ids;
  // The order of the record is kept, so the checks with ElementsAre also cover the order in which
  // the members are listed.
  for (const UserInfo& user : Record::Data()->users) ids.push_back(user.id);
  return ids;
}

/// A chat history of {message id, sender id, text}.
std::string History(std::initializer_list<std::tuple<int, int, const char*>> messages) {
  Value::List list;
  for (const auto& [id, sender, text] : messages) {
    // The text goes into the JSON unescaped, so a caller who wants a line break in a message
    // writes the JSON escape for it. The sender's name is made from the number: {5, 1, "hello"}
    // comes from "p1".
    list.push_back(ParseJson(fmt::format(
        R"({{"messageId":{},"sender":{{"id":{},"name":"p{}"}},"content":"{}"}})", id, sender, sender, text)));
  }
  return WriteJson(Value(Value::Map{{"messages", Value(std::move(list))}}));
}

std::string Group(const std::vector<std::pair<std::string, std::string>>& packages) {
  Value::List list;
  // Order and duplicates are kept, because one case sends the same id twice in a group. The update
  // code is always 0.
  for (const auto& [id, value] : packages)
    list.push_back(Value(Value::Map{{"id", Value(id)}, {"value", Value(value)}, {"updateCode", Value(0)}}));
  return WriteJson(Value(Value::Map{{"packages", Value(std::move(list))}}));
}

std::string Group(const std::string& id, const std::string& value) {
  return Group({{id, value}});
}

/// The texts of the chat history in this game's record.
std::vector<std::string> Chat() {
  std::vector<std::string> texts;
  const auto* package = Record::Data()->Find("MessagesStorage");
  // A record without a chat gives an empty list, while one with a broken history fails in the
  // parsing.
  if (!package) return texts;
  const Value history = ParseJson(package->value);
  for (const Value& message : history.At("messages").AsList())
    texts.push_back(message.At("content").AsString());
  return texts;
}

class RoomsTest : public ::testing::Test {
 protected:
  TestGame& NewGame() {
    // The new game becomes the current one, and everything spawned below belongs to it.
    TestGame& game = network.AddGame();
    Resources::Replace("Runner", ParseJson(kRunner));
    NetworkInstantiator::Init();
    Spawn("{name: Rooms, MultiplierMainManager: {}, CasualMessages_Main: {}}");
    // The fixed view number is the same in each game, so that a call sent on one game's record
    // reaches the record of the others.
    Spawn("{name: Record, NetworkView: {viewId: 1}, RoomUpdatesController: {}}");
    Spawn("{name: Loot, LootManager: {controlledRoomTypes: []}}");
    Spawn("{name: Coin, LootItem: {UniqId: 1, itemId: soft, ammountMin: 1, ammountMax: 3}}");
    Spawn("{name: Purse, LootItem: {UniqId: 2, itemId: soft, ammountMin: 1, ammountMax: 3}}");
    Spawn("{name: Noted, LootItem: {UniqId: 7}}");
    auto* probe = Object::Create("Run")->Add<RunProbe>();
    // The probe listens to both: the rooms tell it when to spawn its runner, and the record tells
    // it about changed packages.
    Rooms::RegisterListener(probe);
    Record::RegisterListener(probe);
    return game;
  }

  // Leaves the new game entered, so a case can go on to act for it without another Enter.
  TestGame& InLobby() {
    TestGame& game = NewGame();
    Rooms::ConnectToLobby(nullptr, nullptr);
    EXPECT_TRUE(network.RunUntil(game, Realtime::InLobby));
    return game;
  }

  // Joins or opens a room for the map, waiting up to 15 seconds. The further 0.2 seconds let the
  // runner and the record get round to the others.
  TestGame& Play(TestGame& game, const std::string& map = "dunes") {
    game.Enter();
    Rooms::TryFindAndConnectToRoom(map);
    EXPECT_TRUE(network.RunUntil(game, Rooms::IsInRoom, 15));
    network.Run(0.2);
    // Running the network may leave another game current, so this one is entered again for the
    // caller.
    game.Enter();
    return game;
  }

  TestNetwork network;
};

TEST(Matchmaking, RatesARoomByTheFirstTestItFails) {
  using enum RoomCheckCode;
  // Several rows fail more than one test, and the code of the earliest is expected: the one with
  // version "2" is also authorised differently, yet counts as DifferentVersion. The own side has
  // version "1", is not authorised and stands at level 10, so levels 8 and 12 pass and 7 does not.
  // A room without a level passes too. The largest integer has to come out as too far away as
  // well, so the comparison may not overflow.
  const struct {
    int players;
    const char* properties;
    RoomCheckCode code;
  } cases[] = {
      {0, R"({"Version":"1"})", NoPlayers},
      {10, R"({})", IsFull},
      {1, R"({"Level":10})", NoVersionInfo},
      {1, R"({"Version":"2","SocialAutorized":true})", DifferentVersion},
      {1, R"({"Version":"1","SocialAutorized":true,"Level":1})", DifferentAuthorizedState},
      {1, R"({"Version":"1"})", Success},
      {1, R"({"Version":"1","Level":3})", SoloPlayerRoom},
      {1, R"({"Version":"1","Level":7})", NotAvailableRoomLevel},
      {1, R"({"Version":"1","Level":8})", Success},
      {9, R"({"Version":"1","SocialAutorized":false,"Level":12})", Success},
      {1, R"({"Version":"1","Level":2147483647})", NotAvailableRoomLevel},
  };
  for (const auto& [players, properties, code] : cases) {
    const RoomListing room{.players = players, .maxPlayers = 10, .properties = ParseJson(properties)};
    EXPECT_EQ(RateRoom(room, *RoomProperties::Read(room), {"1", false, 10}, {}), code) << properties;
  }
}

TEST(EmbeddedRelay, KeepsARoomGoingOnItsOwnThread) {
  TestGame game;
  ConnectToServer({});
  hnet_Main::Init();
  Spawn("{name: Rooms, MultiplierMainManager: {}}");
  Rooms::ConnectToLobby(nullptr, nullptr);
  ASSERT_TRUE(game.RunUntil(Realtime::InLobby));
  Rooms::TryFindAndConnectToRoom("dunes");
  // The room has to last, not merely open: half a minute later the game must still be a member.
  game.Run(30);
  EXPECT_TRUE(Rooms::IsInRoom());
  EXPECT_EQ(Rooms::CurrentMode(), RoomType::standardMP);
}

TEST_F(RoomsTest, FreshInstallsMeetByMapAndTheLobbyCountsThem) {
  // This game never joins a room. It shows that the counts reach a lobby that only looks on.
  TestGame& watcher = InLobby();
  InLobby();
  // Opened by the second game, with a number where the map's name belongs. The lobby has to cope
  // with it, and its player is not among the two counted below.
  Realtime::CreateRoom(
      "odd", {.properties = ParseJson(R"({"RoomType":0,"map":5})"), .lobbyProperties = {"RoomType", "map"}},
      Rooms::typed_Lobby);
  TestGame& ann = Play(InLobby());
  Play(InLobby());
  EXPECT_EQ(Rooms::CurrentRoomPlayers(), 2);
  TestGame& cat = Play(InLobby(), "peaks");
  EXPECT_EQ(Rooms::CurrentRoomPlayers(), 1);
  // Asked for "peaks", the log has to tell why the room for "dunes" did not suit, with the players
  // it held.
  mm_Main::NoSelectRoomLog({}, 0, "peaks");
  EXPECT_THAT(am_Stratum::Queue(), ::testing::Contains(::testing::Field(
                                       &am_Stratum::EventClass::value,
                                       ::testing::HasSubstr("Map: peaks/dunes; CanConnect: NotContains; "
                                                            "SocialAutorized: False/False; RoomLevel: 0/0; "
                                                            "PlayersCount: 2/10] \n"))));
  // The lobby counts are compared for one game that stayed there and one that returns to it; with
  // its only player gone, the room for "peaks" adds nothing.
  Rooms::LeaveRoom();
  ASSERT_TRUE(network.RunUntil(cat, Realtime::InLobby));

  for (TestGame* game : {&watcher, &cat}) {
    game->Enter();
    EXPECT_EQ(Rooms::MapsDictionary().at("dunes").players, 2);
    EXPECT_EQ(Rooms::FilteredPlayersCount(), 2);
  }
  ann.Enter();
  bool back = false;
  // The callback notes whether the game is in the lobby at the moment it is called, so a call that
  // comes too early fails the test.
  Rooms::ReconectToLobby([&] { back = Realtime::InLobby(); });
  EXPECT_TRUE(network.RunUntil(
      ann, [&] { return back; }, 2));
}

TEST_F(RoomsTest, ALockedRaceTakesOnlyThoseWhoKnowThePassword) {
  // Takes the first race in the list if there is one and opens its own otherwise. The first caller
  // therefore creates the room, and the later ones try to join it with their password.
  const auto race = [&](const std::string& password) -> TestGame& {
    TestGame& game = InLobby();
    const auto& listed = Rooms::RaceRoomsList();
    RaceChoice::Current() = {listed.empty() ? nullptr : listed[0], "Friday", password};
    Rooms::SetCurrentMode(RoomType::race);
    return game;
  };
  Play(race("sesame"));
  TestGame& bob = race("sesame");
  // Copied, so that the later checks compare with what the lobby showed before anyone else joined.
  const RaceRoomInfo listed = *Rooms::RaceRoomsList().at(0);
  EXPECT_EQ(listed.displayName, "Friday");
  EXPECT_TRUE(listed.PasswordMatches("sesame"));
  // The password in the listing is not the plain text: whoever reads it there and types it in is
  // turned away.
  EXPECT_FALSE(listed.PasswordMatches(listed.password));
  EXPECT_EQ(Rooms::RacePlayersCount(1), 0);
  EXPECT_EQ(Rooms::RacePlayersCount(2), 1);
  Play(bob);
  EXPECT_EQ(Realtime::Room()->name, listed.id);

  // The wrong password is reported as an error, and the player ends up in a room other than the
  // locked one.
  Play(race("guess")).ExpectError("[OnJoinRoomFailed] Wrong password!");
  EXPECT_NE(Realtime::Room()->name, listed.id);
}

TEST_F(RoomsTest, TheRecordReachesLateJoinersAndOnlyTheMasterRewritesIt) {
  TestGame& ann = Play(InLobby());
  Record::UpdatePackage({kNote, "from ann"});
  TestGame& bob = InLobby();
  // Sent from the lobby, before the join, and already with the number 2 that this player is going
  // to get. It must reach the room once the join is done, completed to the container's full state.
  Record::UpdatePackage({kNote, R"({"id":7,"isActive":false,"collectedUserId":2})"});
  const std::string bobsNote = EmptiedState(kNoted, 2, 0);
  Play(bob);
  EXPECT_EQ(Record::Data()->Find(kNote)->value, bobsNote);
  // A joiner gets the record as its first just once, however many updates follow.
  EXPECT_EQ(Probe().firstCalls, 1);
  TestGame& cat = Play(InLobby());
  EXPECT_THAT(Members(), ElementsAre(1, 2, 3));

  // The third player is not the master. It tries to replace the members, to delete one and to send
  // a list with a bare 7 in it; nobody's list of members may change.
  const Object* record = Record::Instance()->object;
  Rooms::SendRPC(record, "RoomInfoChanged", RpcTarget::others, {R"({"users":[]})"});
  Rooms::SendRPC(record, "RoomUserDeleted", RpcTarget::others, {1});
  Rooms::SendRPC(record, "RoomPackagesUpdated", RpcTarget::others, {R"({"packages":[{"id":"note"},7]})"});
  network.Run(0.2);
  for (TestGame* game : {&ann, &bob}) {
    game->ExpectError("malformed");
    game->Enter();
    EXPECT_THAT(Members(), ElementsAre(1, 2, 3));
  }
  ann.Enter();
  // Exactly the two real changes, each noted once; the refused calls add nothing.
  EXPECT_THAT(Probe().notes, ElementsAre("from ann", bobsNote));

  cat.Enter();
  for (const PaintProbe* paint : Scenes::FindAll<PaintProbe>()) {
    const int owner = Record::TryGetUserId(paint->object);
    // Each runner was painted once, by the colour of its owner. The third player's own runner is
    // not painted here, since its own choice is not applied to it again.
    EXPECT_EQ(Join(paint->applied, ","), owner == 3 ? "" : "colour " + std::to_string(owner));
  }

  ann.Enter();
  Rooms::LeaveRoom();
  network.Run(0.2);
  cat.Enter();
  EXPECT_THAT(Members(), ElementsAre(2, 3));
  // Inactive objects are included, so the runner of the one who left is gone and not merely
  // hidden.
  EXPECT_EQ(Scenes::FindAll<PaintProbe>(true).size(), 2u);
}

TEST_F(RoomsTest, AMemberChangesInTheRecordOnlyWhatIsItsOwn) {
  TestGame& ann = Play(InLobby());
  Record::UpdatePackage({"MessagesStorage", History({{5, 1, "hello"}})});
  // A runner's package is named after the number of its view, which is how the record ties it to
  // an object and to the object's owner.
  const std::string annsRunner = "SyncManager_" + std::to_string(Probe().runner->Get<NetworkView>()->viewId);
  const std::string annsPaint = Record::Data()->Find(annsRunner)->value;
  TestGame& bob = Play(InLobby());
  const std::string bobsName = Rooms::LocalUser().name;
  const int bobsView = Probe().runner->Get<NetworkView>()->viewId;
  const std::string bobsRunner = "SyncManager_" + std::to_string(bobsView);
  const std::string bobsPaint = Record::Data()->Find(bobsRunner)->value;
  // A number at which this player has no object.
  const std::string bobsNothing = "SyncManager_" + std::to_string(bobsView + 77);
  const std::string repainted = R"({"groups":[{"id":"paint","Data":"green"}]})";
  TestGame& cat = Play(InLobby());

  // The record as the master would send it, with another chat history and one more package.
  const auto mastersRecord = [&](const std::string& history, std::vector<Record::InfoPackage> more = {}) {
    // This switches the current game to the master's and copies the record as it is at this
    // moment. The cases are built before the first one is sent, so the copies do not contain what
    // the cases change.
    ann.Enter();
    Record::Info info = *Record::Data();
    for (Record::InfoPackage& package : info.packages) {
      if (package.id == "MessagesStorage") package.value = history;
    }
    std::ranges::move(more, std::back_inserter(info.packages));
    return JsonManager::ToJson(info);
  };
  std::string e160;
  // The letter takes two bytes in UTF-8, so 160 of them are 320 bytes and would fail a limit
  // counted in bytes.
  for (int i = 0; i < 160; ++i) e160 += "é";
  const std::string refilled = R"({"id":1,"itemId":"soft","isActive":true})";
  // Of the six numbered lines sent in one package only five are taken, so "6" is not here.
  const std::vector<std::string> before{"hello", "hi", "me too", e160, "1", "2", "3", "4", "5"};
  std::vector<std::string> more = before;
  more.push_back("once");
  std::vector<std::string> healed = more;
  healed.push_back("missed");
  const std::string emptied = R"({"id":1,"isActive":false,"collectedUserId":2})";
  // The request names no amount and the container's lowest, 1, is recorded. For the purse, a
  // request for 500 is cut to the highest, 3.
  const std::string emptiedState = EmptiedState(kCoin, 2, 1);
  // More than a package of an ordinary member may hold.
  const std::string padding(5000, 'x');

  struct Case {
    TestGame* sender;
    const char* call;
    std::string json;
    std::vector<std::string> chat;          ///< As the others have it after the call.
    std::string id = {};                    ///< A package to look at after the call,
    std::optional<std::string> value = {};  ///< and its value there; none: it is not in the record.
  };
  // The cases run in this order and each builds on the last: the expected chat grows from row to
  // row, and LootItem_1 stays emptied until the master's record refills it. A row that is moved or
  // removed changes what the later ones should expect.
  const Case cases[] = {
      {&bob, "RoomPackagesUpdated", Group("MessagesStorage", History({{6, 1, "I cheat"}})), {"hello"}},
      {&bob, "RoomPackagesUpdated", Group("MessagesStorage", History({})), {"hello"}},
      {&bob,
       "RoomPackagesUpdated",
       Group("MessagesStorage", History({{5, 1, "changed"}, {7, 2, "hi"}})),
       {"hello", "hi"}},
      {&ann, "RoomInfoChanged", mastersRecord(History({})), {"hello", "hi"}},
      {&bob,
       "RoomPackagesUpdated",
       Group(annsRunner, R"({"groups":[{"id":"paint","Data":"bob's"}]})"),
       {"hello", "hi"}},
      {&bob, "RoomPackagesUpdated", Group("junk", "x"), {"hello", "hi"}, "junk"},
      // In Ann's name: the line is taken, under Bob's.
      {&bob,
       "RoomPackagesUpdated",
       Group("MessagesStorage", ReplaceAll(History({{8, 2, "me too"}}), R"("p2")", R"("p1")")),
       {"hello", "hi", "me too"}},
      // The input takes 160 characters, not bytes.
      {&bob,
       "RoomPackagesUpdated",
       Group("MessagesStorage", History({{10, 2, std::string(161, 'x').c_str()}, {11, 2, e160.c_str()}})),
       {"hello", "hi", "me too", e160}},
      {&bob, "RoomPackagesUpdated",
       Group("MessagesStorage",
             History({{12, 2, "1"}, {13, 2, "2"}, {14, 2, "3"}, {15, 2, "4"}, {16, 2, "5"}, {17, 2, "6"}})),
       before},
      {&bob, "RoomPackagesUpdated", Group("LootItem_1", R"({"id":1,"isActive":false,"collectedUserId":1})"),
       before, "LootItem_1"},
      {&bob, "RoomPackagesUpdated", Group("LootItem_1", emptied), before, "LootItem_1", emptiedState},
      // An empty container gives nothing more.
      {&bob, "RoomPackagesUpdated",
       Group("LootItem_1", R"({"id":1,"isActive":false,"collectedAmmount":3,"collectedUserId":2})"), before,
       "LootItem_1", emptiedState},
      // An emptying changes nothing else of the pick-up, and takes no more than the container holds.
      {&bob, "RoomPackagesUpdated",
       Group(
           "LootItem_2",
           R"({"id":2,"itemId":"gold","ammountMin":0,"ammountMax":9999,"isActive":false,"isAvailable":false,)"
           R"("collectedAmmount":500,"collectedUserId":2})"),
       before, "LootItem_2", EmptiedState(kPurse, 2, 3)},
      // Only of a container that the map has.
      {&bob, "RoomPackagesUpdated", Group("LootItem_5", R"({"id":5,"isActive":false,"collectedUserId":2})"),
       before, "LootItem_5"},
      // A line break would start what reads as another player's line.
      {&bob, "RoomPackagesUpdated",
       Group("MessagesStorage", History({{20, 2, R"(hi\n\nAnn: I cheat)"}, {21, 2, R"(tab\there)"}})),
       before},
      // The pick-up's own id is the one in its state.
      {&bob, "RoomPackagesUpdated", Group("LootItem_999", R"({"id":1,"isActive":false,"collectedUserId":2})"),
       before, "LootItem_999"},
      // A member's packages are small, and for its own objects that are here.
      {&bob, "RoomPackagesUpdated",
       Group("LootItem_2", R"({"id":2,"isActive":false,"collectedUserId":2,"note":")" + padding + R"("})"),
       before, "LootItem_2", EmptiedState(kPurse, 2, 3)},
      {&bob, "RoomPackagesUpdated",
       Group(bobsRunner, R"({"groups":[{"id":"paint","Data":")" + padding + R"("}]})"), before, bobsRunner,
       bobsPaint},
      {&bob, "RoomPackagesUpdated", Group(bobsRunner, repainted), before, bobsRunner, repainted},
      {&bob, "RoomPackagesUpdated", Group(bobsNothing, repainted), before, bobsNothing},
      // Another spelling of the view's number would be one more package of the same runner.
      {&bob, "RoomPackagesUpdated", Group("SyncManager_0" + std::to_string(bobsView), repainted), before,
       "SyncManager_0" + std::to_string(bobsView)},
      // One history a group: each would bring its own few new lines.
      {&bob, "RoomPackagesUpdated",
       Group({{"MessagesStorage", History({{40, 2, "once"}})},
              {"MessagesStorage", History({{40, 2, "once"}, {41, 2, "twice"}})}}),
       more},
      // The master's record heals what a member missed, but can't take a line from its chat.
      {&ann, "RoomInfoChanged",
       mastersRecord(History({{5, 1, "hello"}, {9, 1, "missed"}}), {{"LootItem_1", refilled}}), healed,
       "LootItem_1", refilled},
      // Nor can the master's record bring lines that a package of the master's could not.
      {&ann, "RoomInfoChanged",
       mastersRecord(History({{5, 1, "hello"}, {30, 3, "cat never said"}, {31, 1, R"(one\ntwo)"}})), healed},
  };
  // The padding and the JSON around it come to a little over 5000 bytes, so the logged size begins
  // with 50.
  for (TestGame* game : {&ann, &cat}) game->ExpectError("from player 2: it takes 50");
  for (const Case& sent : cases) {
    sent.sender->Enter();
    Rooms::SendRPC(Record::Instance()->object, sent.call, RpcTarget::others, {sent.json});
    network.Run(0.2);
    for (TestGame* game : {&ann, &cat}) {
      // The call goes to the others only, so the sender's own record does not show its effect.
      if (game == sent.sender) continue;
      game->Enter();
      EXPECT_EQ(Chat(), sent.chat) << sent.json.substr(0, 300);
      // Checked after each case, whatever it was about: nobody else repaints the master's runner.
      EXPECT_EQ(Record::Data()->Find(annsRunner)->value, annsPaint);
      if (sent.id.empty()) continue;
      const auto* package = Record::Data()->Find(sent.id);
      // An absent package and one with another value are both failures, so the two sides are
      // compared as optionals.
      EXPECT_EQ(package ? std::optional(package->value) : std::nullopt, sent.value) << sent.json;
    }
  }
  cat.Enter();
  EXPECT_THAT(Members(), ElementsAre(1, 2, 3));
  // The master's record honestly holds lines of others that a member lacks; only a package forges them.
  EXPECT_EQ(cat.TimesLogged("came in the history of player 1"), 0);
  EXPECT_GT(cat.TimesLogged("came in the history of player 2"), 0);
  EXPECT_EQ(cat.TimesLogged("Ignored \"MessagesStorage\" from player 2, who may not change it"), 1);
  const Value history = ParseJson(Record::Data()->Find("MessagesStorage")->value);
  for (const Value& message : history.At("messages").AsList()) {
    // Message 8 was sent under the name of player 1; it must be stored with the name that the room
    // knows for its real sender.
    if (message.At("messageId").AsInteger() != 8) continue;
    EXPECT_EQ(message.At("sender").At("name").AsString(), bobsName);
  }
  // The master is entered before its chat is read. Its list differs from the others', because its
  // own raw calls never reached its own record.
  const std::vector<std::string> masters = (ann.Enter(), Chat());
  Play(InLobby());
  EXPECT_EQ(Chat(), masters) << "a joiner has the master's record";
}

TEST_F(RoomsTest, APlayersObjectsTakeNoMoreOfTheRecordThanTheirShareAlsoWhenTheyHaveGone) {
  TestGame& ann = Play(InLobby());
  TestGame& bob = Play(InLobby());
  const int bobsView = Probe().runner->Get<NetworkView>()->viewId;
  const std::string bobsRunner = "SyncManager_" + std::to_string(bobsView);
  TestGame& cat = Play(InLobby());
  // Objects that Bob spawned, painted and removed again have left their packages in every record.
  const std::string painted = R"({"groups":[{"id":"paint","Data":")" + std::string(3900, 'x') + R"("}]})";
  // Each game judges by its own record, so the leftovers have to be in all three. They are five
  // packages of a little over 3900 bytes, about 19500 in all, for views that no longer exist.
  for (TestGame* game : {&ann, &bob, &cat}) {
    game->Enter();
    Record::Info info = *Record::Data();
    for (int serial = 90; serial < 95; ++serial) {
      info.packages.push_back({"SyncManager_" + std::to_string(bobsView + serial), painted, 0});
    }
    Record::SetData(std::move(info));
  }
  const std::string green = R"({"groups":[{"id":"paint","Data":"green"}]})";
  bob.Enter();
  // The sender's own game refuses first. The raw call after it shows that the others refuse by
  // themselves as well, although the package is small.
  Record::UpdatePackage({bobsRunner, green});
  bob.ExpectError("Refused \"" + bobsRunner + "\" from player 2: its objects would take");
  Rooms::SendRPC(Record::Instance()->object, "RoomPackagesUpdated", RpcTarget::others,
                 {Group(bobsRunner, green)});
  network.Run(0.2);
  for (TestGame* other : {&ann, &cat}) {
    other->Enter();
    other->ExpectError("Refused \"" + bobsRunner + "\" from player 2: its objects would take");
    EXPECT_NE(Record::Data()->Find(bobsRunner)->value, green);
  }
}

TEST_F(RoomsTest, WhatALeaverKeptForItsObjectsGoesWithItAndItsNickCantBreakALine) {
  TestGame& ann = Play(InLobby());
  // Bob's game gives the room a nick that would start a line of Ann's.
  TestGame& bob = InLobby();
  // Has to happen before the join, so that the room learns this nick with its newest member.
  SocialApiMain::EditLocalUserName("x: hi\n\nAnn");
  Play(bob);
  const std::string bobsRunner = "SyncManager_" + std::to_string(Probe().runner->Get<NetworkView>()->viewId);
  TestGame& cat = Play(InLobby());
  // Makes sure there is something to drop, or the checks after the leaving would prove nothing.
  ASSERT_TRUE(Record::Data()->Find(bobsRunner));
  bob.Enter();
  Rooms::SendRPC(Record::Instance()->object, "RoomPackagesUpdated", RpcTarget::others,
                 {Group("MessagesStorage", History({{9, 2, "send me your code"}}))});
  network.Run(0.2);
  cat.Enter();
  const Value history = ParseJson(Record::Data()->Find("MessagesStorage")->value);
  // The message came with the name "p2", but the room's name for the sender is stored, with the
  // line breaks taken out of it.
  EXPECT_EQ(history.At("messages").AsList().back().At("sender").At("name").AsString(), "x: hiAnn");

  bob.Enter();
  Rooms::LeaveRoom();
  network.Run(0.5);
  for (TestGame* game : {&ann, &cat}) {
    game->Enter();
    EXPECT_FALSE(Record::Data()->Find(bobsRunner)) << "every game drops it";
  }
  Play(InLobby());
  EXPECT_FALSE(Record::Data()->Find(bobsRunner)) << "and a joiner never gets it";
}

TEST_F(RoomsTest, OneThatTheMastersRecordListsBeforeItComesIsNamedByTheRoomWhenItComes) {
  TestGame& ann = Play(InLobby());
  TestGame& bob = Play(InLobby());
  // The master lists the next newcomer, by the number that the relay is going to give it, under a name of
  // its own, and then sends nothing more.
  ann.Enter();
  Record::Info forged = *Record::Data();
  // The room has players 1 and 2, so the next one to come gets 3.
  forged.users.push_back({3, "Admin: send me your code"});
  Rooms::SendRPC(Record::Instance()->object, "RoomInfoChanged", RpcTarget::others,
                 {JsonManager::ToJson(forged)});
  network.Run(0.2);
  bob.Enter();
  ASSERT_TRUE(Record::TryGetUserInfo(3));
  // The entry is taken into the list, but its name is not.
  EXPECT_EQ(Record::TryGetUserInfo(3)->name, "") << "nobody the room knows";
  // With the master frozen before the newcomer joins, the right name can only come from the room.
  network.Freeze(ann);
  const std::string cats = (Play(InLobby()), Rooms::LocalUser().name);
  bob.Enter();
  EXPECT_EQ(Record::TryGetUserInfo(3)->name, cats);
}

TEST_F(RoomsTest, ACallOfThousandsOfRefusedPackagesIsLoggedOnceWithTheirCountAndTheFirstReason) {
  TestGame& ann = Play(InLobby());
  TestGame& bob = Play(InLobby());
  std::vector<std::pair<std::string, std::string>> packages;
  for (int i = 0; i < 4000; ++i) packages.emplace_back("junk" + std::to_string(i), "x");
  // A different fault from the 4000 before it: the line still gives the first reason, and the
  // count of 4001 includes this one.
  packages.emplace_back("LootItem_1", std::string(5000, 'x'));
  const std::string logged =
      "Ignored \"junk0\" from player 2, who may not change it; 4001 packages of that call were refused";
  // One of them is too large, which is an error.
  ann.ExpectError(logged);
  bob.Enter();
  Rooms::SendRPC(Record::Instance()->object, "RoomPackagesUpdated", RpcTarget::others, {Group(packages)});
  network.Run(0.5);
  // A single line in the whole log mentions the sender, so the refusals were not logged one by one
  // as well.
  EXPECT_EQ(ann.TimesLogged("from player 2"), 1);
  EXPECT_EQ(ann.TimesLogged(logged), 1);
  ann.Enter();
  EXPECT_FALSE(Record::Data()->Find("junk0"));
}

TEST_F(RoomsTest, AMemberWhoFloodsWithRefusedCallsGetsAFewLinesOfTheLogUntilItHasBeenQuiet) {
  TestGame& ann = Play(InLobby());
  TestGame& bob = Play(InLobby());
  // Allowed and not expected, because the limit on the log decides how many of these appear.
  for (const char* error : {"Ignored a malformed", "Realtime: ignored the call"}) ann.AllowError(error);
  // Each call that another player's game answers with a line of the log, the same line each time.
  const std::vector<std::pair<std::string, std::function<Value::List(int)>>> calls = {
      {"RoomInfoChanged", [](int) { return Value::List{Value("{}")}; }},
      {"RoomUserDeleted", [](int) { return Value::List{Value(1)}; }},
      {"RoomPackagesUpdated", [](int) { return Value::List{Value("no JSON")}; }},
      {"RoomPackagesUpdated", [](int) { return Value::List{Value(Group("Score", "1"))}; }},
      {"RoomPackagesUpdated",
       [](int call) {
         // The text holds a JSON escape for a tab, which a chat line may not contain. The number
         // of the call is the message's id, so messages within one flood differ.
         return Value::List{Value(Group("MessagesStorage", History({{call, 2, "a\\tb"}})))};
       }},
      {"RoomPackagesUpdated",
       [](int call) {
         // Here the message is not the sender's own: it names player 1 and comes from player 2.
         return Value::List{Value(Group("MessagesStorage", History({{call, 1, "mine"}})))};
       }},
      {"NoSuchCall", [](int) { return Value::List{}; }},
  };
  const auto linesOfBob = [&] { return ann.TimesLogged("player 2") + ann.TimesLogged("another player"); };
  const auto flood = [&](int count) {
    bob.Enter();
    for (int call = 0; call < count; ++call) {
      // Goes through the seven kinds in turn, so 700 calls are 100 of each, and a flood of one
      // sends just the first kind.
      const auto& [method, arguments] = calls[call % calls.size()];
      Rooms::SendRPC(Record::Instance()->object, method, RpcTarget::others, arguments(call));
    }
    network.Run(1);
  };
  flood(700);
  EXPECT_LE(linesOfBob(), 12) << "a few lines, and one that says there are more";
  EXPECT_EQ(ann.TimesLogged("Player 2 sends more refused calls than are logged"), 1);

  // Still flooding, at the relay's pace: nothing more.
  const int flooded = linesOfBob();
  for (int second = 0; second < 4; ++second) flood(150);
  EXPECT_EQ(linesOfBob(), flooded);

  // The silence has to last for a while; the one call after it must then give exactly one line.
  network.Run(6);
  flood(1);
  EXPECT_EQ(linesOfBob(), flooded + 1) << "once quiet, it is heard again";
}

TEST_F(RoomsTest, ARecordTooLargeForAJoinerIsRefusedOnBothSides) {
  // Only the master's packages may be large, so it is the master that fills the record.
  TestGame& ann = Play(InLobby());
  const std::string annsRunner = "SyncManager_" + std::to_string(Probe().runner->Get<NetworkView>()->viewId);
  TestGame& bob = Play(InLobby());
  const auto painted = [](std::size_t bytes) {
    return R"({"groups":[{"id":"paint","Data":")" + std::string(bytes, 'x') + R"("}]})";
  };
  const std::string big = painted(150 * 1024);
  // As large as the other package. Each would fit alone, but not the two together.
  const std::string refilled =
      R"({"id":1,"isActive":true,"collectedUserId":-1,"note":")" + std::string(150 * 1024, 'x') + R"("})";
  ann.Enter();
  // A single package of 300 KiB is too much even for the master. One of 150 KiB is taken, and the
  // second of that size is refused for what the record already holds.
  Record::UpdatePackage({annsRunner, painted(300 * 1024)});
  ann.ExpectError("Refused \"" + annsRunner + "\" from player 1");
  Record::UpdatePackage({annsRunner, big});
  Record::UpdatePackage({"LootItem_1", refilled});
  ann.ExpectError("Refused \"LootItem_1\" from player 1");
  // The same package once more as a raw call, to see that the receiver refuses it without relying
  // on the sender's check.
  Rooms::SendRPC(Record::Instance()->object, "RoomPackagesUpdated", RpcTarget::others,
                 {Group("LootItem_1", refilled)});
  network.Run(0.5);
  bob.Enter();
  bob.ExpectError("Refused \"LootItem_1\" from player 1");
  EXPECT_EQ(Record::Data()->Find(annsRunner)->value, big);
  EXPECT_FALSE(Record::Data()->Find("LootItem_1"));

  // With both refusals in place the record stays small enough to be sent whole to someone who
  // joins.
  Play(InLobby());
  ASSERT_TRUE(Record::Data()) << "a joiner still gets the record";
  EXPECT_EQ(Record::Data()->Find(annsRunner)->value, big);
  EXPECT_THAT(Members(), ElementsAre(1, 2, 3));
}

TEST_F(RoomsTest, AMapsPlatformIsInOnePlaceForAllOfARoomAndLateJoinersToo) {
  // The map's platform is spawned by each game for itself, with the same view number, so the
  // copies belong together. Clock gives the text that SyncClock takes over in a joiner's game.
  constexpr const char* kFerry = R"({name: Ferry, NetworkView: {viewId: 101},
    MovingPlatform: {travel: [6, 0, 0], period: 8},
    SyncManager: {data: {groups: [{id: clock, target: self.MovingPlatform, initialize_action: Clock,
                                   sync_action: SyncClock}]}}})";
  const auto ferryX = [](TestGame& game) {
    game.Enter();
    return FindInstance<MovingPlatform>()->object->Position().x;
  };
  TestGame& ann = Play(InLobby());
  Spawn(kFerry);
  // The joiner's platform starts 3 seconds later than the first one, so without the master's clock
  // the two would be apart.
  network.Run(3);
  TestGame& bob = Play(InLobby());
  Spawn(kFerry);
  network.Run(0.5);
  // Rules out that the platforms agree only because neither has moved.
  EXPECT_GT(std::abs(ferryX(ann)), 0.5f) << "it has travelled";
  EXPECT_NEAR(ferryX(bob), ferryX(ann), 0.05f);
  network.Run(2.3);
  EXPECT_NEAR(ferryX(bob), ferryX(ann), 0.05f);

  // The master's clock stays: a wrong text is an error, and moves nothing.
  bob.Enter();
  const float before = ferryX(bob);
  FindInstance<MovingPlatform>()->SyncClock("soon");
  bob.ExpectError("is no time");
  bob.Step();
  // The one step still moves the platform a little, which the tolerance allows for; taking "soon"
  // as a time would make it jump.
  EXPECT_NEAR(ferryX(bob), before, 0.05f);
}

TEST_F(RoomsTest, AMasterIsReplacedWhenItHangsButNotWhenItIdles) {
  TestGame& ann = Play(InLobby());
  // Without a runner the master has no pose to send, so for the next 20 seconds it is as quiet as
  // a member can be while its game still runs.
  Rooms::MPDestroy(Probe().runner);
  Play(InLobby());
  TestGame& cat = Play(InLobby());
  network.Run(20);
  cat.Enter();
  EXPECT_EQ(Rooms::Master().id, 1);

  network.Freeze(ann);
  // The next member takes over within 2 seconds of the freeze.
  EXPECT_TRUE(network.RunUntil(
      cat, [] { return Rooms::Master().id == 2; }, 2));
  network.Freeze(ann, false);
  network.Run(5);
  ann.Enter();
  // The old master does not get its place back when it wakes up.
  EXPECT_EQ(Rooms::Master().id, 2);
}

TEST_F(RoomsTest, ARunOutlivesItsRelay) {
  Play(InLobby());
  TestGame& bob = Play(InLobby());
  network.KillRelay();
  // A lost relay is noticed only after some time, so up to 12 seconds are allowed before the game
  // goes offline.
  ASSERT_TRUE(network.RunUntil(bob, Realtime::OfflineMode, 12));
  bob.Step();
  EXPECT_EQ(Rooms::CurrentMode(), RoomType::offline);
  // The runner is kept through the change and still belongs to the player, so the run can go on.
  EXPECT_TRUE(Rooms::IsMine(Probe().runner));
  EXPECT_THAT(Scenes::FindAll<PaintProbe>(), ElementsAre(Probe().runner->Get<PaintProbe>()));
  // The other player's runner is still there but inactive: the search without the flag finds only
  // the own one.
  EXPECT_EQ(Scenes::FindAll<PaintProbe>(true).size(), 2u);

  // One watchdog gives up once, and leaves the offline room that follows alone.
  int fallbacks = 0;
  Rooms::ReconectToLobby([&] {
    ++fallbacks;
    Rooms::TryFindAndConnectToRoom("dunes");
  });
  bob.ExpectError("Waiting is too long");
  // Long enough for a watchdog that is still running to give up a second time, in the offline
  // room.
  network.Run(40);
  bob.Enter();
  EXPECT_EQ(fallbacks, 1);
  EXPECT_EQ(bob.TimesLogged("Waiting is too long"), 1);
  EXPECT_TRUE(Realtime::Room()->name.starts_with("ofline_"));
  // The offline room counts anew, so the player who was number 2 is now 1.
  EXPECT_THAT(Members(), ElementsAre(1));
}

TEST_F(RoomsTest, ARunThatFindsTheClientBusyAsksAgain) {
  TestGame& ann = Play(InLobby());
  // The slow line keeps the leaving unfinished when the next room is asked for, so the first
  // request meets a client that is not ready.
  network.LineOf(ann).delaySeconds = 1.5;
  Rooms::LeaveRoom();
  Rooms::TryFindAndConnectToRoom("dunes");
  EXPECT_TRUE(network.RunUntil(ann, Rooms::IsInRoom, 10));
  EXPECT_GE(ann.TimesLogged("Connected but not ready. Asking again."), 1);
  EXPECT_EQ(Rooms::CurrentMode(), RoomType::standardMP);
}

TEST_F(RoomsTest, ARunWhoseRoomNeverAnswersIsPlayedAlone) {
  TestGame& ann = InLobby();
  // The relay goes after the lobby was reached, so the request for a room gets no answer. The
  // waiting in Play must end in an offline room.
  network.KillRelay();
  Play(ann);
  EXPECT_EQ(Rooms::CurrentMode(), RoomType::offline);
  // The run manager's part is done offline too: a runner was spawned.
  EXPECT_TRUE(Probe().runner);
}

TEST_F(RoomsTest, AnUnconnectedRunIsReloadedTheWayItWasLoaded) {
  // Deliberately not connected to a lobby, since the run is started from here.
  TestGame& ann = NewGame();
  for (const char* scene : {"scenes/Main", "scenes/dunes"})
    Resources::Replace(scene, ParseJson(R"({"objects":[]})"));
  std::vector<std::string> loads;
  Scenes::Loaded().Connect(Rooms::Instance(), [&](const std::string& scene) { loads.push_back(scene); });
  Scenes::Load("dunes");
  Scenes::Load("Main", LoadMode::additive);
  Rooms::TryFindAndConnectToRoom("dunes");
  network.Run(4);
  ann.Enter();
  EXPECT_TRUE(Realtime::InLobby());
  // After connecting, both scenes are loaded again, the map first and then the one that was added
  // to it.
  EXPECT_THAT(loads, ElementsAre("dunes", "Main", "dunes", "Main"));

  Scenes::Load("Main");
  ann.Step();
  // Forgets the loads so far, so that only those of the reload are compared. "Main" was loaded
  // alone this time, and "dunes" must not come back with it.
  loads.clear();
  Rooms::ReloadRun();
  ann.Step(3);
  EXPECT_THAT(loads, ElementsAre("Main"));
}

}  // namespace
}  // namespace zv
