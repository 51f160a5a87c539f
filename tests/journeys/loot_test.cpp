#include "economy/shop/currencies.hpp"
#include "engine/core/text.hpp"
#include "engine/render/world_picture.hpp"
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
  EXPECT_TRUE(party.Await(
      ada, "the coin again", [] { return Container("Loot1").IsActive(); },
      LootSettings::LootRespawnCooldown() + 2));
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

TEST(LootJourney, APickUpIsPublishedByItsCollectorOrTheMasterAlone) {
  Party party;
  TestGame& ada = party.AddPlayer("Ada");
  TestGame& bob = party.AddPlayer("Bob");
  TestGame& cat = party.AddPlayer("Cat");
  ASSERT_TRUE(AllOnline(party, {&ada, &bob, &cat}));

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

  // She takes a coin, and Bob and Ada, the master, see her touch it before her news comes.
  StepInto(cat, "Loot1");
  for (TestGame* game : {&bob, &ada}) {
    game->Enter();
    for (VRelController* runner : Scenes::FindAll<VRelController>()) {
      if (RoomUpdatesController::TryGetUserId(runner->object) == cats)
        Scenes::Find("Loot1")->SetPosition(runner->object->Position());
    }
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
    EXPECT_EQ(
        std::ranges::count_if(ShownTexts(*game), [](const auto& text) { return Contains(text, "Cat took"); }),
        1)
        << name;
  }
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
