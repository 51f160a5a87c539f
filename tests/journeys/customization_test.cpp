/*
 * Plays the inventory, collection and case screens by tapping them as a player does. Items are put
 * straight into the inventory first; then the tests open tiles, choose options and confirm
 * pop-ups, and compare what the scene shows with what CustomizationMain and CurrencyMain hold. The
 * helpers look a tile up afresh by item id on each call and throw when there is none. The case
 * tests follow a drop from the strip on screen to the player's belongings, and the last two tests
 * work on spawned objects without launching the menu.
 */
#include "economy/customization/customization_screen.hpp"
#include "economy/customization/inspector.hpp"
#include "economy/customization/item_tiles.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/shop/case_strip.hpp"
#include "foundation/events/state_flags.hpp"
#include "support/journey.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

using Words = std::vector<std::string>;

// Takes the section from the item's own type, so the id has to be one the catalogue knows.
void Give(const std::string& id, int units = 1) {
  CustomizationMain::AddItem(id, units, SectionName(TotalItemsStorage::Find(id)->typeInfo),
                             SavePriority::NoSync);
}

int Coins() {
  return CurrencyMain::GetCurrency(CostType::soft);
}

CustomizationBlock* TileOf(std::string_view id) {
  for (auto* tile : Scenes::FindAll<CustomizationBlock>()) {
    // Tiles without an item, such as the ones that fill up a list, are passed over. When several
    // tiles show the same item, the first one found counts.
    if (tile->tempInfo && tile->tempInfo->id == id) return tile;
  }
  throw std::runtime_error("No tile shows " + std::string(id));
}

Words OptionsOf(std::string_view id) {
  Words words;
  for (const auto& option : TileOf(id)->dropdown->options) words.push_back(option.text);
  return words;
}

// The first tap opens the tile's list and the second finds the option by its text. The list must
// be closed beforehand, because a tap on the tile of an open list puts it away.
bool Choose(TestGame& game, std::string_view id, std::string_view option) {
  return Tap(game, TileOf(id)->body) && Tap(game, option);
}

/// Whether the item's model, which has its name, is shown in the object.
bool Wears(const Object* object, const std::string& id) {
  // An item held for a time has the model of the lasting one, so knife_elite_dragon_temp is looked
  // for as knife_elite_dragon.
  return std::ranges::count(object->Subtree(false), ReplaceAll(id, kTemporarySuffix, ""), &Object::name) > 0;
}

/// Waits for the strip to stop, and reads the drop off the screen as the player does.
DropContainer DropUnderMarker(TestGame& game) {
  auto* strip = Scenes::FindFirst<ZVRouleteUI>();
  EXPECT_TRUE(game.RunUntil([&] { return strip->velocity == 0; }));
  game.Step();
  const float marker = Rect::Of(strip->object->Find("Marker"))->ScreenArea().Center().x;
  for (const auto* block : strip->object->GetAllInChildren<RouletteBlock>()) {
    // A block counts as stopped under the marker when their centres are less than 2 apart on the
    // screen; the check goes by position and not by what the strip meant to give.
    if (std::abs(Rect::Of(block->object)->ScreenArea().Center().x - marker) < 2) return *block->info;
  }
  throw std::runtime_error("No block stopped under the marker");
}

/// How much of a drop's item the player has.
int Held(const DropContainer& drop) {
  // Coins are kept as currency and not as an item, so they need a count of their own.
  return drop.itemId == "soft" ? Coins() : CustomizationMain::ItemCount(drop.itemId);
}

TEST(CustomizationJourney, TheRoyalSkinStandsOnAGoldenPlinthAtHome) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  const Object* royal = Scenes::Find("Backdrop/Hero/Plinth")->Find("Royal");
  EXPECT_FALSE(royal->ActiveSelf());
  Give("skin_royal");
  CustomizationMain::EquipItem(*TotalItemsStorage::Find("skin_royal"));
  // Going to the screen and back returns the player to the home screen, where the plinth must show
  // the skin that is equipped now.
  ASSERT_TRUE(Tap(game, "CustomizationButton") && Tap(game, "TopBar/Back"));
  game.Run(0.5);
  Screenshot(game, "home_royal.png");
  EXPECT_TRUE(royal->ActiveSelf());
}

TEST(CustomizationJourney, ItemsAreEquippedInspectedAndSold) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  // Two of them, because the sale further down is confirmed once more often than there are knives.
  Give("knife_claw", 2);
  for (const char* id : {"rifle_plasma", "skin_ninja", "knife_case", "vip_membership"}) Give(id);
  CustomizationMain::AddItemForPeriod("knife_elite_dragon", 1, 2, "knife", SavePriority::NoSync);
  ASSERT_TRUE(Tap(game, "CustomizationButton"));
  game.Run(0.5);
  Screenshot(game, "customize.png");

  // The options depend on how an item is held: knife_claw can be sold, the default knife only
  // inspected, and the one held for a time can be bought for good. knife_royal was not given by
  // name, yet it can be equipped, but not sold.
  const std::pair<const char*, Words> options[] = {
      {"knife_default", {"Inspect"}},        {"knife_claw", {"Inspect", "Equip", "Sell"}},
      {"knife_royal", {"Inspect", "Equip"}}, {"knife_elite_dragon_temp", {"Inspect", "Equip", "Buy"}},
      {"knife_case", {"Open", "Buy more"}},  {"vip_membership", {"..."}},
  };
  for (const auto& [id, words] : options) EXPECT_EQ(OptionsOf(id), words) << id;
  // Indices start at 0, so the item held for a time comes second in the list.
  EXPECT_EQ(TileOf("knife_elite_dragon_temp")->object->SiblingIndex(), 1);
  EXPECT_TRUE(Shows(game, "VIP"));

  // One list is open at a time, and putting it away chooses nothing.
  ASSERT_TRUE(Tap(game, TileOf("knife_case")->body));
  ASSERT_TRUE(Tap(game, TileOf("knife_claw")->body));
  EXPECT_FALSE(TileOf("knife_case")->dropdown->IsOpen());
  Screenshot(game, "customize_options.png");
  ASSERT_TRUE(Tap(game, TileOf("knife_claw")->body));
  EXPECT_FALSE(TileOf("knife_claw")->dropdown->IsOpen());
  EXPECT_EQ(MessageManager::LastPopUp(), nullptr);

  const Object* preview = Scenes::Find("Customization/Preview");
  for (const char* id : {"skin_ninja", "rifle_plasma", "knife_royal", "knife_elite_dragon_temp"}) {
    ASSERT_TRUE(Choose(game, id, "Equip"));
    // The model may need some frames to appear, so the test waits for it and doesn't look just
    // once.
    EXPECT_TRUE(game.RunUntil([&] { return Wears(preview, id); })) << id;
    EXPECT_TRUE(TileOf(id)->selectedIcon->ActiveSelf());
  }
  // The loop ended on a knife, so the preview must go back to the rifle equipped earlier when its
  // slot is tapped.
  ASSERT_TRUE(Tap(game, "RifleSlot"));
  EXPECT_TRUE(game.RunUntil([&] { return Wears(preview, "rifle_plasma"); }));

  ASSERT_TRUE(Choose(game, "knife_claw", "Inspect"));
  game.Run(0.5);
  Screenshot(game, "inspect.png");
  EXPECT_TRUE(Wears(MessageManager::LastPopUp()->object, "knife_claw"));
  const Object* turntable = Scenes::Find("InspectPopUp/Turntable");
  const Vec3 before = turntable->Forward();
  ASSERT_TRUE(Drag(game, "InspectPopUp/Turner", {300, 0}));
  // For directions of length one, a product below 0.9 means a turn of more than about 26 degrees.
  EXPECT_LT(glm::dot(before, turntable->Forward()), 0.9f);
  ASSERT_TRUE(ClosePopUps(game));

  // Three confirmations for two knives pay for two.
  const int coins = Coins();
  ASSERT_TRUE(Choose(game, "knife_claw", "Sell"));
  game.Run(0.3);
  Screenshot(game, "sell.png");
  // Together with the one that the option opened, three confirmations now wait at the same time.
  for (int i = 0; i < 2; ++i) CustomizationBlockBase::SellItem(*TotalItemsStorage::Find("knife_claw"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(game, "Sell 120"));
  // Twice 120 is 240: the third confirmation finds no knife left and pays nothing.
  EXPECT_EQ(Coins(), coins + 240);
  EXPECT_FALSE(CustomizationMain::ItemExist("knife_claw"));

  ASSERT_TRUE(Choose(game, "knife_elite_dragon_temp", "Buy"));
  ASSERT_TRUE(Tap(game, MessageManager::LastPopUp()->buttonsParent->Children().back()));
  ASSERT_TRUE(Tap(game, "Confirm") && Tap(game, "Take"));
  EXPECT_TRUE(CustomizationMain::ItemExist("knife_elite_dragon"));
  // Buying the knife for good takes the place of the one held for a time, so both are never owned
  // together.
  EXPECT_FALSE(CustomizationMain::ItemExist("knife_elite_dragon_temp"));

  ASSERT_TRUE(Tap(game, "CollectionPage"));
  game.Run(0.3);
  Screenshot(game, "collection.png");
  // The collection also lists what the player no longer has: the sold knife stays there, locked,
  // with nothing left to do but inspect it.
  EXPECT_EQ(OptionsOf("knife_claw"), Words{"Inspect"});
  EXPECT_TRUE(TileOf("knife_claw")->lockIcon->ActiveSelf());
  EXPECT_FALSE(TileOf("gloves_royal")->lockIcon->ActiveSelf());

  ASSERT_TRUE(Tap(game, "InventoryPage"));
  ASSERT_TRUE(Choose(game, "knife_case", "Buy more"));
  game.Run(0.3);
  EXPECT_TRUE(Shows(game, "Glove Case"));
  Press(game, Key::escape);
  game.Run(0.3);
  // Sets the flag that a lost connection would set. It must be cleared again before the test goes
  // on, or later steps would run as if offline.
  StatesBasedActionManager::SetConnectionProblems(true);
  ASSERT_TRUE(Choose(game, "knife_case", "Open"));
  EXPECT_TRUE(Shows(game, "No connection to the server."));
  game.Run(0.5);
  Screenshot(game, "customize_offline.png");
  EXPECT_EQ(Scenes::FindFirst<ZVRouleteUI>(), nullptr);
  StatesBasedActionManager::SetConnectionProblems(false);
  ASSERT_TRUE(ClosePopUps(game));

  // The runner on the home screen has changed too.
  Press(game, Key::escape);
  game.Run(0.3);
  EXPECT_TRUE(game.RunUntil([&] { return Wears(Scenes::Find("Backdrop/Hero"), "skin_ninja"); }));
}

TEST(CustomizationJourney, ACaseGivesOnceWhatStopsUnderTheMarker) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  constexpr int kCases = 4;
  Give("knife_case", kCases);
  ASSERT_TRUE(Tap(game, "CustomizationButton"));
  ASSERT_TRUE(Tap(game, "CasesPage"));
  game.Run(0.3);
  Screenshot(game, "cases.png");
  EXPECT_EQ(TextOf(game, "CasesPage/Count"), "4");
  ASSERT_TRUE(Tap(game, "OpenButton"));
  Press(game, Key::escape);
  game.Step();
  // Leaving the strip before it spins must not cost a case.
  EXPECT_EQ(CustomizationMain::ItemCount("knife_case"), kCases);

  ASSERT_TRUE(Tap(game, "DropsPage"));
  ASSERT_TRUE(Tap(game, "GloveCaseTab"));
  EXPECT_FALSE(CanTap(game, "OpenChosen"));
  ASSERT_TRUE(Tap(game, "KnifeCaseTab"));
  Screenshot(game, "drops.png");
  ASSERT_TRUE(Tap(game, "OpenChosen"));
  game.Run(0.3);
  Screenshot(game, "strip.png");

  // left is the number of cases that remain after the current opening, so it runs 3, 2, 1, 0.
  for (int left = kCases - 1; left >= 0; --left) {
    // The Ref turns false once the strip is destroyed, which ends the inner loop below; a plain
    // pointer would dangle there.
    const Ref<ZVRouleteUI> strip = Scenes::FindFirst<ZVRouleteUI>();
    // The third opening spins the other way, and must still stop on a block.
    if (left == 1) strip->spinSpeed *= -1;
    if (left == 0) strip->stopSpeed = 0;  // It never gets that slow, and must stop all the same.
    ASSERT_TRUE(Tap(game, "OPEN CASE"));
    game.Run(2);
    if (left == 3) Screenshot(game, "strip_running.png");
    const DropContainer drop = DropUnderMarker(game);
    // Worked out while the strip still stands, before the reward is credited: what the player has
    // now plus the amount in the drop's action. Holding 1 with an amount of 1 gives 2.
    const int expected = Held(drop) + *ParseInt(drop.Action(false)[1]);
    game.Run(0.45);
    if (left == 3) Screenshot(game, "strip_stopped.png");
    // Every way to get a second drop, or to refuse this one.
    while (strip) {
      // Repeated in each frame until the strip is gone. The counts below then prove that one drop
      // was paid and one case used.
      strip->Spin();
      strip->Close();
      CustomizationUI::OpenCase("knife_case");
      game.Step();
    }
    game.Run(0.5);
    if (left == 3) Screenshot(game, "strip_reward.png");
    EXPECT_EQ(Held(drop), expected);
    EXPECT_EQ(CustomizationMain::ItemCount("knife_case"), left);
    EXPECT_TRUE(Shows(game, "Reward:"));
    ASSERT_EQ(CanTap(game, "One More"), left > 0);
    ASSERT_TRUE(Tap(game, left > 0 ? "One More" : "Take"));
  }
  game.Step();
  EXPECT_FALSE(CanTap(game, "OpenChosen"));
  EXPECT_EQ(TextOf(game, "KnifeCaseTab/Count"), "0");
}

TEST(CaseDrops, FollowTheWeightsAndAnEmptyCaseIsKept) {
  TestGame game;
  // Replaced before the launch, so that the game starts with this table.
  Resources::Replace("RouletteStorage", CookData(R"(
    type: RouletteStorage
    dropItems:
      - {id: often, itemId: knife_kunai, dropProbability: 3}
      - {id: seldom, itemId: knife_claw, dropProbability: 1}
      - {id: never, itemId: knife_tanto, dropProbability: 0}
      - {id: elsewhere, itemId: gloves_frost, dropProbability: -5})"));
  ASSERT_TRUE(LaunchToMenu(game));
  // The drop with gloves belongs to another case. The one with weight 0 is listed here but must
  // never be drawn, hence two different ids below.
  EXPECT_EQ(RouletteLogic::GetSectionDropItemsList("knife_case").size(), 3u);
  std::map<std::string, int> drawn;
  for (int i = 0; i < 4000; ++i) ++drawn[RouletteLogic::CountDrop("knife_case")->id];
  EXPECT_EQ(drawn.size(), 2u);
  // Weights 3 and 1 give three quarters of 4000 draws, 3000. The standard deviation is about 27,
  // so 120 leaves over four of them for chance.
  EXPECT_NEAR(drawn["often"], 3000, 120);

  Give("gloves_case_1");
  // With these weights nothing can be drawn from this case, so no strip opens and the case is not
  // used up.
  CustomizationUI::OpenCase("gloves_case_1");
  EXPECT_EQ(Scenes::FindFirst<ZVRouleteUI>(), nullptr);
  EXPECT_EQ(CustomizationMain::ItemCount("gloves_case_1"), 1);
}

TEST(CustomizationLists, ShowATileAUnitAndFillUpWithEmptyOnes) {
  TestGame game;
  auto* list =
      Spawn("CustomizationSectionManager: {showType: OnlyAvailable}")->Get<CustomizationSectionManager>();
  for (const auto& [owned, tiles] : {std::pair(4, 9u), {9, 9u}, {10, 12u}, {11, 12u}, {13, 13u}}) {
    // Gives only the difference, here 4, 5, 1, 1 and 2, so the owned numbers in the table have to
    // rise.
    Give("knife_claw", owned - CustomizationMain::ItemCount("knife_claw"));
    const ListItems items = list->GetSectionItems("knife;rifle");
    EXPECT_EQ(items.size(), tiles);
    // Filler tiles are not SectionItems, so this counts the real ones: with 4 owned, 4 of 9 tiles,
    // and with 13 no filler at all.
    EXPECT_EQ(
        std::ranges::count_if(items, [](const auto& item) { return !!item.template As<SectionItem>(); }),
        owned);
  }
}

TEST(CustomizationInspectors, ShowSeveralItemsSideBySide) {
  TestGame game;
  Object* popUp = Spawn(R"(
    template: PopUps/Frame
    with:
      kind: CustomizationInspectorMulti
      content:
        - {name: Left, template: Previews/Item, ItemRotater: {}}
        - {name: Right, template: Previews/Item, ItemRotater: {}}
    CustomizationInspectorMulti: {itemRotaters: [Left, Right], inspectors: [Left/Turntable, Right/Turntable]})");
  // Three items for two places: the first two are shown, in order.
  const std::vector items{TotalItemsStorage::Find("knife_claw"), TotalItemsStorage::Find("skin_astro"),
                          TotalItemsStorage::Find("knife_kunai")};
  popUp->Get<InfoPopUP>()->UpdateFunctionality(Args(1, items));
  EXPECT_TRUE(game.RunUntil(
      [&] { return Wears(popUp->Find("Left"), "knife_claw") && Wears(popUp->Find("Right"), "skin_astro"); }));
  EXPECT_EQ(popUp->Find("Right")->Get<ItemRotater>()->target.Get(), popUp->Find("Right/Turntable"));
}

}  // namespace
}  // namespace zv
