#include <fmt/format.h>

#include "economy/shop/currencies.hpp"
#include "engine/core/text.hpp"
#include "engine/render/world_picture.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/loot/loot_manager.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "gameplay/multiplayer/record/room_record.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "support/party.hpp"

namespace zv {
namespace {

LootItem& Container(const std::string& name) {
  return *Scenes::Find(name)->Get<LootItem>();
}

/// Which of the map's containers hold something now.
std::vector<std::string> Filled() {
  std::vector<std::string> names;
  for (const LootItem* item : Scenes::FindAll<LootItem>()) {
    if (item->IsActive()) names.push_back(item->object->name);
  }
  std::ranges::sort(names);
  return names;
}

/// Sets the local runner down inside a container.
void StepInto(TestGame& game, const std::string& container) {
  game.Enter();
  GameManager::PlayerLocal()->SetPosition(Scenes::Find(container)->Position());
}

/// The runner of that player as the current game shows it, or null.
Object* RunnerOf(int actor) {
  for (VRelController* runner : Scenes::FindAll<VRelController>()) {
    if (RoomUpdatesController::TryGetUserId(runner->object) == actor) return runner->object;
  }
  return nullptr;
}

/// How many of the texts on the game's screen hold that piece.
long TimesShown(TestGame& game, std::string_view piece) {
  return std::ranges::count_if(ShownTexts(game), [&](const auto& text) { return Contains(text, piece); });
}

/// One call in the sender's own name that empties those containers, wherever its runner is.
void EmptyByCall(TestGame& sender, const std::vector<std::string>& containers) {
  sender.Enter();
  Value::List packages;
  for (const std::string& name : containers) {
    const LootItem* item = &Container(name);
    ItemInfo emptied = item->State();
    emptied.isActive = false;
    emptied.collectedUserId = MultiplierMainManager::LocalUser().id;
    emptied.collectedAmmount = item->ammountMax;
    packages.push_back(Value(Value::Map{{"id", Value(fmt::format("LootItem_{}", item->UniqId))},
                                        {"value", Value(JsonManager::ToJson(emptied))},
                                        {"updateCode", Value(0)}}));
  }
  const std::string group = WriteJson(Value(Value::Map{{"packages", Value(std::move(packages))}}));
  MultiplierMainManager::SendRPC(RoomUpdatesController::Instance()->object, "RoomPackagesUpdated",
                                 RpcTarget::others, {group});
}

/// Waits until the master has filled the container again, as it does a few seconds after a collection.
bool Refilled(Party& party, TestGame& master, const std::string& container) {
  return party.Await(
      master, container + " again", [&] { return Container(container).IsActive(); },
      LootSettings::LootRespawnCooldown() + 2);
}

/// They join one room in this order, so that the first is its master, and settle in it.
bool AllOnline(Party& party, std::initializer_list<TestGame*> players) {
  for (TestGame* player : players) {
    if (!party.PlayOnline(*player)) return false;
  }
  party.Run(1);
  return true;
}

TEST(LootJourney, PlayersOfARoomShareThePickUpsWhichTheMasterRefills) {
  Party party;
  TestGame& ada = party.AddPlayer("Ada");
  TestGame& bob = party.AddPlayer("Bob");
  ASSERT_TRUE(AllOnline(party, {&ada, &bob}));

  // Ada, the master, has filled one of the three treats and the first purse of the trail. Bob, who came
  // later, sees the same.
  ada.Enter();
  const std::vector<std::string> filled = Filled();
  const std::vector<std::string> treats{"Loot11", "Loot12", "Loot13"};
  EXPECT_EQ(
      std::ranges::count_if(treats, [&](const auto& treat) { return std::ranges::count(filled, treat); }), 1);
  EXPECT_EQ(std::ranges::count(filled, "Loot21") + std::ranges::count(filled, "Loot22"), 1);
  EXPECT_EQ(filled.size(), 10u);
  bob.Enter();
  EXPECT_EQ(Filled(), filled);

  // Bob takes a coin: only he gets it, and nobody sees it any more.
  const auto adasCoins = (ada.Enter(), CurrencyMain::GetCurrency(CostType::soft));
  const auto bobsCoins = (bob.Enter(), CurrencyMain::GetCurrency(CostType::soft));
  StepInto(bob, "Loot1");
  ASSERT_TRUE(party.Await(
      bob, "the coin", [] { return !Container("Loot1").IsActive(); }, 2));
  party.Run(0.5);
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), bobsCoins + Container("Loot1").ammountMax);
  ada.Enter();
  EXPECT_FALSE(Container("Loot1").IsActive());
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), adasCoins);
  EXPECT_TRUE(Shows(ada, "Bob took"));

  // Ada, the master, puts it back a few seconds later, for both of them.
  EXPECT_TRUE(Refilled(party, ada, "Loot1"));
  party.Run(0.5);
  bob.Enter();
  EXPECT_TRUE(Container("Loot1").IsActive());

  // A package that names no known item, or makes no sense, changes nothing. Only the master fills a
  // container: from Bob, none of them is even read.
  const auto send = [](TestGame& sender) {
    sender.Enter();
    const Object* record = RoomUpdatesController::Instance()->object;
    for (const char* value :
         {R"({"id":1,"itemId":"gold_bar","isActive":true,"ammountMin":1,"ammountMax":1})",
          R"({"id":1,"itemId":"soft","isActive":true,"ammountMin":5,"ammountMax":-5})", "[1]"}) {
      const std::string group =
          R"({"packages":[{"id":"LootItem_1","value":)" + WriteJson(Value(value)) + R"(,"updateCode":0}]})";
      MultiplierMainManager::SendRPC(record, "RoomPackagesUpdated", RpcTarget::others, {group});
    }
  };
  bob.ExpectError("Ignored a malformed \"LootItem\"");
  const ItemInfo before = Container("Loot1").State();
  send(bob);
  send(ada);
  party.Run(0.5);
  ada.Enter();
  EXPECT_EQ(ada.TimesLogged("Ignored \"LootItem_1\" from player 2, who may not change it"), 3);
  bob.Enter();
  EXPECT_EQ(bob.TimesLogged("Ignored a malformed \"LootItem\""), 3);
  for (TestGame* game : {&ada, &bob}) {
    game->Enter();
    EXPECT_TRUE(Container("Loot1").IsActive());
    EXPECT_EQ(Container("Loot1").ammountMax, before.ammountMax);
  }
}

/// Ada, the master, Bob and Cat, in one room.
class LootRoom : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AllOnline(party, {&ada, &bob, &cat})); }

  Party party;
  TestGame& ada = party.AddPlayer("Ada");
  TestGame& bob = party.AddPlayer("Bob");
  TestGame& cat = party.AddPlayer("Cat");
};

TEST_F(LootRoom, APickUpIsPublishedByItsCollectorOrTheMasterAlone) {
  // Cat waits by an empty container, where Bob, who is not the master, sees her.
  cat.Enter();
  const auto coins = CurrencyMain::GetCurrency(CostType::soft);
  const int cats = MultiplierMainManager::LocalUser().id;
  ASSERT_TRUE(Container("Loot1").IsActive());
  const std::vector<LootItem*> containers = Scenes::FindAll<LootItem>();
  const auto empty = std::ranges::find_if(containers, [](const LootItem* item) { return !item->IsActive(); });
  ASSERT_NE(empty, containers.end());
  StepInto(cat, (*empty)->object->name);
  party.Run(1);

  // She takes a coin, and Bob and Ada, the master, see her touch it before her news comes over her slow line.
  party.LineOf(cat).delaySeconds = 0.2;
  StepInto(cat, "Loot1");
  for (TestGame* game : {&bob, &ada}) {
    game->Enter();
    Scenes::Find("Loot1")->SetPosition(RunnerOf(cats)->Position());
    game->Step();
  }
  party.Run(1);
  for (const auto& [game, name] : {std::pair(&ada, "Ada"), std::pair(&bob, "Bob"), std::pair(&cat, "Cat")}) {
    game->Enter();
    EXPECT_FALSE(Container("Loot1").IsActive()) << name;
    EXPECT_EQ(game->TimesLogged("who may not change it"), 0) << name;
  }
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), coins + Container("Loot1").ammountMax);
  // Both Cat and the master publish her collection, but it is news once.
  for (const auto& [game, name] : {std::pair(&ada, "Ada"), std::pair(&bob, "Bob")}) {
    EXPECT_EQ(TimesShown(*game, "Cat took"), 1) << name;
  }
  // The master's own word came first, and she fills the coin again when that is due.
  EXPECT_TRUE(Refilled(party, ada, "Loot1"));
}

TEST_F(LootRoom, OneWhoEmptiesContainersByCallEmptiesNoneFarFromItsRunnerNorHoldsOffTheRefill) {
  // Bob's runner stands at the start. The full containers further on than a runner gets while its news
  // travels are out of his reach.
  constexpr float kFar = 60;
  bob.Enter();
  const int bobs = MultiplierMainManager::LocalUser().id;
  const Vec3 start = GameManager::PlayerLocal()->Position();
  cat.Enter();
  std::vector<std::string> far = Filled();
  std::erase_if(
      far, [&](const auto& name) { return glm::distance(Scenes::Find(name)->Position(), start) < kFar; });
  ASSERT_GE(far.size(), 5u);
  const int fills = Container(far.front()).SpawnedItemsCount;

  // He sends, again and again, one call that empties all of them in his name: none goes, and the master's
  // complete refill still comes when it is due.
  bool refilled = false;
  for (double waited = 0; !refilled && waited < LootSettings::LootForceRespawnCooldown() + 2; waited += 4) {
    EmptyByCall(bob, far);
    party.Run(4);
    for (TestGame* game : {&ada, &cat}) {
      game->Enter();
      ASSERT_TRUE(std::ranges::includes(Filled(), far)) << "after " << waited << " s";
      EXPECT_EQ(TimesShown(*game, "Bob took"), 0);
    }
    refilled = Container(far.front()).SpawnedItemsCount > fills;
  }
  EXPECT_TRUE(refilled) << "the complete refill";
  EXPECT_GT(ada.TimesLogged(fmt::format("from player {}, who may not change it", bobs)), 0);

  // Cat still takes one of them, as everyone sees.
  const auto coins = (cat.Enter(), CurrencyMain::GetCurrency(CostType::soft));
  StepInto(cat, far.front());
  ASSERT_TRUE(party.Await(
      cat, "the far coin", [&] { return !Container(far.front()).IsActive(); }, 2));
  party.Run(1);
  cat.Enter();
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), coins + Container(far.front()).ammountMax);
  for (TestGame* game : {&ada, &bob}) {
    game->Enter();
    EXPECT_FALSE(Container(far.front()).IsActive());
  }
  EXPECT_EQ(TimesShown(ada, "Cat took"), 1);
}

TEST_F(LootRoom, ACollectionAtSpeedOverASlowLineIsTakenByEveryoneAndToldOnce) {
  party.LineOf(bob).delaySeconds = 0.5;
  party.Run(1);

  // Ada, the master, misses his touch: the coin's zone is off in her game, so his own word is all there is.
  ada.Enter();
  Container("Loot1").object->Get<BoxCollider>()->SetEnabled(false);

  // Bob runs across the first coin at 20 a second, and on over the island's edge.
  bob.Enter();
  ASSERT_TRUE(Container("Loot1").IsActive());
  const auto coins = CurrencyMain::GetCurrency(CostType::soft);
  VRelController& runner = *GameManager::Controller();
  runner.object->SetPosition(Scenes::Find("Loot1")->Position() - kRight * 4.0f);
  runner.object->SetRotation(LookRotation(kRight));
  runner.LaunchController();
  runner.AutoRun = true;
  runner.speed = runner.lastChSpeed = 20;
  ASSERT_TRUE(party.Await(
      bob, "the coin", [] { return !Container("Loot1").IsActive(); }, 2));
  party.Run(1.5);
  bob.Enter();
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), coins + Container("Loot1").ammountMax);
  for (const auto& [game, name] : {std::pair(&ada, "Ada"), std::pair(&cat, "Cat")}) {
    game->Enter();
    EXPECT_FALSE(Container("Loot1").IsActive()) << name;
    EXPECT_EQ(TimesShown(*game, "Bob took"), 1) << name;
    EXPECT_EQ(game->TimesLogged("who may not change it"), 0) << name;
  }

  // The master fills it again when that is due.
  EXPECT_TRUE(Refilled(party, ada, "Loot1"));
}

TEST(LootJourney, ANickWithLineBreaksShowsOnOneLineWhereverItShows) {
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  // Bob's game gives the room a nick that, broken up, would read as a notice of Ada's.
  TestGame& bob = party.AddPlayer("Bob\r\n\nAda took 900\t\x07");
  ASSERT_TRUE(party.CreateRace(ann, "Cup") && party.JoinRace(bob, "Cup"));
  ChatingManager::SendMessage("hi", MultiplierMainManager::LocalUser());
  ASSERT_TRUE(Container("Loot1").IsActive());
  StepInto(bob, "Loot1");
  party.Run(1);

  const std::string nick = "BobAda took 900";
  ann.Enter();
  EXPECT_TRUE(Shows(ann, nick + " took")) << "the pick-up notice";
  EXPECT_TRUE(Shows(ann, nick + ": hi")) << "the chat line";
  const std::vector<std::string> board = ShownTexts(ann, "Board/Racers");
  EXPECT_EQ(std::ranges::count(board, nick), 1) << "the race board";
  for (const VRelController* runner : Scenes::FindAll<VRelController>()) {
    if (!runner->IsMine()) {
      EXPECT_EQ(runner->txt_nickname->text, nick) << "the name tag";
    }
  }
  for (const std::string& text : ShownTexts(ann)) EXPECT_FALSE(Contains(text, "Bob\r")) << text;
}

}  // namespace
}  // namespace zv
