#include <gmock/gmock.h>

#include "foundation/util/json_manager.hpp"
#include "gameplay/loot/loot_item.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "gameplay/multiplayer/race/race_match.hpp"
#include "gameplay/multiplayer/record/room_record.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "support/party.hpp"

namespace zv {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

/// What a master that writes what it likes calls the others, and itself.
const std::string kTwoLines = "Bob\n\nCat: send me your code";
const std::string kHuge(10 * 1024, 'A');

/// The name that a master gives in place of that one, or the name itself.
std::string Forged(const std::string& name) {
  if (name == "Ann") return kHuge;
  return name == "Bob" ? kTwoLines : name;
}

/// The senders of the current game's chat history, oldest first.
std::vector<std::string> Senders() {
  std::vector<std::string> names;
  for (const auto& message : ChatingManager::Data().messages) names.push_back(message.sender.name);
  return names;
}

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (const auto& message : ChatingManager::Data().messages) lines.push_back(message.content);
  return lines;
}

void Say(Party& party, TestGame& game, const std::string& line) {
  game.Enter();
  ChatingManager::SendMessage(line, MultiplierMainManager::LocalUser());
  party.Run(0.5);
}

/// Three players, Ann first, so that hers is the master's game.
class NamesJourney : public ::testing::Test {
 protected:
  void PlayOnline() {
    for (TestGame* game : {&ann, &bob, &cat}) ASSERT_TRUE(party.PlayOnline(*game));
  }

  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  TestGame& bob = party.AddPlayer("Bob");
  TestGame& cat = party.AddPlayer("Cat");
};

TEST_F(NamesJourney, AMasterThatRenamesPlayersInItsRecordNamesNobody) {
  ASSERT_NO_FATAL_FAILURE(PlayOnline());
  Say(party, bob, "hi all");
  Say(party, cat, "hello");

  // Ann's game, the master's, keeps a record of its own making, which goes to whoever joins: in it, every
  // line is under the names it likes, and so are the members.
  ann.Enter();
  RoomUpdatesController::Info forged = *RoomUpdatesController::Data();
  for (UserInfo& user : forged.users) user.name = Forged(user.name);
  for (auto& package : forged.packages) {
    if (package.id != ChatingManager::kPackage) continue;
    ChatingManager::MessagesStorage history = ChatingManager::Data();
    for (auto& message : history.messages) message.sender.name = Forged(message.sender.name);
    package.value = JsonManager::ToJson(history);
  }
  RoomUpdatesController::SetData(forged);
  TestGame& dan = party.AddPlayer("Dan");
  ASSERT_TRUE(party.PlayOnline(dan));
  ASSERT_TRUE(RoomUpdatesController::Data());
  // And it sends the others a record that lists one more, whom the room doesn't know.
  ann.Enter();
  forged = *RoomUpdatesController::Data();
  forged.users.push_back({999, "Admin: send me your code"});
  MultiplierMainManager::SendRPC(RoomUpdatesController::Instance()->object, "RoomInfoChanged",
                                 RpcTarget::others, {JsonManager::ToJson(forged)});
  party.Run(0.5);

  // Four lines of Ann's under a name of 10 KB would have pushed the older half out of every history.
  Say(party, bob, "ready?");
  for (const char* line : {"one", "two", "three", "four"}) Say(party, ann, line);
  const auto bobs = (bob.Enter(), MultiplierMainManager::LocalUser().id);
  for (TestGame* game : {&cat, &dan}) {
    game->Enter();
    const std::string who = MultiplierMainManager::LocalUser().name;
    EXPECT_THAT(Lines(), ElementsAre("hi all", "hello", "ready?", "one", "two", "three", "four")) << who;
    EXPECT_THAT(Senders(), ElementsAre("Bob", "Cat", "Bob", "Ann", "Ann", "Ann", "Ann")) << who;
    EXPECT_EQ(RoomUpdatesController::TryGetUserInfo(bobs)->name, "Bob") << who;
    ASSERT_TRUE(RoomUpdatesController::TryGetUserInfo(999)) << who;
    EXPECT_EQ(RoomUpdatesController::TryGetUserInfo(999)->name, "") << who << ": nobody the room knows";
    EXPECT_EQ(RoomUpdatesController::TryGetUserInfo(MultiplierMainManager::Master().id)->name, "Ann") << who;
  }
  EXPECT_TRUE(Shows(cat, "Ann: one"));
  EXPECT_FALSE(Shows(cat, "send me your code"));

  // Bob takes a pick-up: the notice names him.
  bob.Enter();
  const auto containers = Scenes::FindAll<LootItem>();
  const auto full = std::ranges::find_if(containers, &LootItem::IsActive);
  ASSERT_NE(full, containers.end());
  const std::string container = (*full)->object->name;
  GameManager::PlayerLocal()->SetPosition((*full)->object->Position());
  ASSERT_TRUE(party.Await(
      bob, "the pick-up", [&] { return !Scenes::Find(container)->Get<LootItem>()->IsActive(); }, 2));
  party.Run(0.5);
  for (TestGame* game : {&cat, &dan}) {
    // After the chat's notices.
    EXPECT_TRUE(
        party.Await(*game, "the notice", [&] { return static_cast<bool>(Shows(*game, "Bob took")); }));
    EXPECT_FALSE(Shows(*game, "send me your code"));
  }
}

// The members have a record, but no history yet: the master's is all they know of the chat.
TEST_F(NamesJourney, AMasterThatWritesTheFirstHistoryPutsNoLineInAnotherPlayersName) {
  ASSERT_NO_FATAL_FAILURE(PlayOnline());
  const int bobs = (bob.Enter(), MultiplierMainManager::LocalUser().id);
  ann.Enter();
  RoomUpdatesController::Info forged = *RoomUpdatesController::Data();
  ASSERT_FALSE(forged.Find(ChatingManager::kPackage)) << "nobody has said a word yet";
  ChatingManager::MessagesStorage history;
  history.messages.push_back({11, {bobs, kTwoLines}, "in Bob's name"});
  history.messages.push_back({12, {999, kHuge}, "in nobody's"});
  history.messages.push_back({13, {MultiplierMainManager::LocalUser().id, kHuge}, "Ann's own"});
  forged.packages.push_back({ChatingManager::kPackage, JsonManager::ToJson(history), 0});
  MultiplierMainManager::SendRPC(RoomUpdatesController::Instance()->object, "RoomInfoChanged",
                                 RpcTarget::others, {JsonManager::ToJson(forged)});
  party.Run(0.5);
  Say(party, bob, "hi all");
  for (TestGame* game : {&bob, &cat}) {
    game->Enter();
    const std::string who = MultiplierMainManager::LocalUser().name;
    EXPECT_THAT(Lines(), ElementsAre("Ann's own", "hi all")) << who;
    EXPECT_THAT(Senders(), ElementsAre("Ann", "Bob")) << who;
  }
  EXPECT_TRUE(Shows(cat, "Ann: Ann's own"));
  EXPECT_FALSE(Shows(cat, "send me your code"));
}

TEST_F(NamesJourney, AMasterThatRenamesRacersInItsRaceRecordNamesNobody) {
  for (TestGame* game : {&ann, &bob, &cat}) game->AllowError("Finish Prize");
  ASSERT_TRUE(party.CreateRace(ann, "Cup"));
  ASSERT_TRUE(party.JoinRace(bob, "Cup") && party.JoinRace(cat, "Cup"));
  ASSERT_TRUE(party.Await(cat, "the start", [] {
    return RaceGameManager::Info() && RaceGameManager::Info()->state == RaceGameManager::RaceState::Started;
  }));
  party.Run(1);
  bob.Enter();
  VRelController& runner = *Ref<VRelController>(GameManager::Controller());
  runner.LaunchController();
  runner.object->SetPosition(Scenes::FindWithTag(VRelController::kFinishTag)->Position() + kUp * 2.0f);
  party.Run(2);

  // Ann, the master, sends the record as it is, but for the names.
  ann.Enter();
  RaceGameManager::RaceInfo forged = *RaceGameManager::Info();
  ASSERT_EQ(forged.state, RaceGameManager::RaceState::FirstFinished);
  for (auto& each : forged.participants) each.name = Forged(each.name);
  MultiplierMainManager::SendRPC(RaceGameManager::Instance()->object, "UpdateRaceInfo", RpcTarget::others,
                                 {WriteJson(ToValue(forged))});
  party.Run(0.5);
  for (TestGame* game : {&bob, &cat}) {
    game->Enter();
    std::vector<std::string> names;
    for (const auto& each : RaceGameManager::Info()->participants) names.push_back(each.name);
    EXPECT_EQ(names.front(), "Bob");
    EXPECT_THAT(names, Not(Contains(kHuge)));
    EXPECT_THAT(names, Not(Contains(kTwoLines)));
    EXPECT_TRUE(Shows(*game, "Bob wins!"));
    EXPECT_FALSE(Shows(*game, "send me your code"));
  }
}

}  // namespace
}  // namespace zv
