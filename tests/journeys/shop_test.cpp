/*
 * Takes a player through the shop with taps alone: prices, coin packs, paid offers, rentals,
 * trials by advertisement, slow motion and cases. Balances are compared as sums of the steps
 * taken, so a charge made twice or a purchase that pays nothing shows up as a wrong total. A new
 * game starts with 100 coins, and the tests that need another amount set it first. The last test
 * adds a second player, to see a bought knife on somebody else's screen.
 */
#include "economy/ads/ads_main.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/currencies.hpp"
#include "engine/audio/audio_source.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/player/movement/slow_motion.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "support/party.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

int Coins() {
  return CurrencyMain::GetCurrency(CostType::soft);
}

// Overwrites the balance instead of adding to it, so the sums that follow start from a known
// number.
void SetCoins(int coins) {
  CurrencyMain::UpdateCurrency(CostType::soft, CurrencyUpdateType::Replace, coins, SavePriority::Important);
}

/// The music slows down with slow motion.
float MusicPitch() {
  // Needs a loaded scene that has the Music object, as the pointer is used unchecked.
  return Scenes::Find("Music")->Get<AudioSource>()->pitch;
}

// Lets 0.6 seconds go by first, which also counts against anything timed, such as slow motion.
void Picture(TestGame& game, const std::string& name) {
  game.Run(0.6);
  Screenshot(game, "shop_" + name + ".png");
}

TEST(ShopJourney, EveryTabHasPricedOffers) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  // Without coins, the plus beside the balance lights up.
  const auto lit = [&] { return Scenes::Find("TopBar/Coins/Plus/Lit") != nullptr; };
  EXPECT_FALSE(lit());
  SetCoins(0);
  EXPECT_TRUE(game.RunUntil(lit));
  Screenshot(game, "shop_no_coins.png");
  SetCoins(100);
  EXPECT_TRUE(game.RunUntil([&] { return !lit(); }));

  ASSERT_TRUE(Tap(game, "ShopButton"));
  Picture(game, "featured");
  EXPECT_EQ(TextOf(game, "StarterPack/Cost"), "$1.99");
  EXPECT_EQ(TextOf(game, "StarterPack/Percentage"), "-60%");

  const std::pair<std::string, std::string> tabs[] = {
      {"Cases", "Knife Case"}, {"Skins", "Astro"},     {"Knives", "Dragon Fang"}, {"Guns", "Nova"},
      {"Gloves", "Inferno"},   {"Coins", "500 Coins"}, {"Premium", "No Ads"}};
  // Every tab is told by one offer that belongs to it. The missing "No connection" shows that the
  // prices arrived as well.
  for (const auto& [tab, offer] : tabs) {
    ASSERT_TRUE(Tap(game, tab + "Tab"));
    Picture(game, tab);
    EXPECT_TRUE(Shows(game, offer));
    EXPECT_FALSE(Shows(game, "No connection")) << tab;
  }
  // Beside the premium offers: what VIP Lite saves against the whole membership.
  EXPECT_EQ(TextOf(game, "Lite/New/Shown"), "$3.99");
  EXPECT_EQ(TextOf(game, "Lite/Saved/Label"), "-61%");
  ASSERT_TRUE(Tap(game, "FeaturedTab") && Tap(game, "StarterPack"));
  Picture(game, "pack");
  ASSERT_TRUE(Tap(game, "Buy $1.99") && Tap(game, "Confirm") && Tap(game, "Take"));
  // The pack holds five different things, and the player must own exactly one of each afterwards.
  for (const char* id : {"skin_ninja", "knife_bowie", "knife_case", "gloves_case_1", "weapon_case"}) {
    EXPECT_EQ(CustomizationMain::ItemCount(id), 1) << id;
  }
}

TEST(ShopJourney, FallingShortLeadsThroughACoinPackBackToTheCase) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game) && Tap(game, "ShopButton") && Tap(game, "CasesTab") &&
              Tap(game, "Knife Case"));
  Picture(game, "case");
  // The player has 100 coins and the case costs 250, so this tap opens the offer of a coin pack
  // instead of buying.
  ASSERT_TRUE(Tap(game, "Buy 250"));
  Picture(game, "short");
  EXPECT_TRUE(Shows(game, "Not enough money!"));

  ASSERT_TRUE(Tap(game, "Buy $0.99"));
  Picture(game, "sandbox");
  EXPECT_TRUE(Shows(game, "Nothing is charged"));
  // Paying leads back to the case, whose button is there to be tapped again without a new search
  // through the shop.
  ASSERT_TRUE(Tap(game, "Confirm") && Tap(game, "Buy 250"));
  Picture(game, "reward");
  EXPECT_TRUE(Shows(game, "Purchase done!"));
  EXPECT_TRUE(CanTap(game, "Open"));
  ASSERT_TRUE(Tap(game, "Take"));
  EXPECT_TRUE(Shows(game, "You have 1"));

  game.Restart();
  ASSERT_TRUE(LaunchToMenu(game));
  // 100 to begin with, 500 from the pack and 250 for the case leave 350. Read after a restart,
  // this also proves that the balance was saved.
  EXPECT_EQ(Coins(), 100 + 500 - 250);
  EXPECT_EQ(CustomizationMain::ItemCount("knife_case"), 1);
}

TEST(ShopJourney, ACancelledPaymentGivesNothingAndFreesTheScreen) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game) && Tap(game, "ShopButton") && Tap(game, "Membership"));
  ASSERT_TRUE(Tap(game, "Buy $9.99") && Tap(game, "Cancel"));
  Picture(game, "error");
  EXPECT_TRUE(Shows(game, "Purchase Error"));
  EXPECT_FALSE(CustomizationMain::ItemExist("vip_membership"));

  // The same purchase is made again after the cancelled one, which works only if the first left no
  // payment pending and no cover over the screen.
  ASSERT_TRUE(ClosePopUps(game) && Tap(game, "Membership"));
  ASSERT_TRUE(Tap(game, "Buy $9.99") && Tap(game, "Confirm") && Tap(game, "Take"));
  Picture(game, "owned");
  EXPECT_TRUE(Shows(game, "Owned"));
  // A membership can be bought once: its offer stays in view as owned but takes no taps.
  EXPECT_FALSE(CanTap(game, "Membership"));
}

TEST(ShopJourney, ItemsAreBoughtRentedAndTriedForAnAdvertisement) {
  TestGame game;
  // The trial at the end is paid for with a rewarded advertisement, which has to be ready before
  // its button can be of use.
  ASSERT_TRUE(LaunchToMenu(game) && game.RunUntil(AdsMain::RewardedIsReady));
  SetCoins(1000);
  ASSERT_TRUE(Tap(game, "ShopButton") && Tap(game, "KnivesTab") && Tap(game, "Night Tanto"));
  Picture(game, "discount");
  ASSERT_TRUE(Tap(game, "Buy 675") && Tap(game, "Equip"));
  EXPECT_TRUE(CustomizationMain::IsSelected("knife_tanto"));

  ASSERT_TRUE(Tap(game, "Prism"));
  Picture(game, "variations");
  ASSERT_TRUE(Tap(game, "Rent 24 h 300") && Tap(game, "Equip"));
  // A rented item is kept under an id of its own, ending in _temp, apart from the one that is
  // owned for good.
  EXPECT_TRUE(CustomizationMain::IsSelected("knife_elite_prism_temp"));
  ASSERT_TRUE(Tap(game, "Prism") && Tap(game, "Rent 24 h 300"));
  // By now 1000 - 675 - 300 = 25 coins are left, too few for another rental. The message still
  // speaks of the item already held, not of the money.
  EXPECT_TRUE(Shows(game, "You have this already."));
  EXPECT_EQ(Coins(), 1000 - 675 - 300);

  ASSERT_TRUE(ClosePopUps(game) && Tap(game, "Dragon Fang") && Tap(game, "Try 1 h "));
  // The advertisement needs some time on screen before it can be closed.
  game.Run(5);
  ASSERT_TRUE(Tap(game, "CloseAd") && Tap(game, "Take"));
  EXPECT_TRUE(CustomizationMain::ItemExist("knife_elite_dragon_temp"));
}

TEST(ShopJourney, SlowMotionIsSpentInARunAndBoughtWhenItRunsOut) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game) && StartMap(game, "first_steps"));
  // A new player has three charges, and the list holds what is left after each use.
  for (const char* left : {"2", "1", "0"}) {
    Press(game, Key::r);
    Picture(game, std::string("slow_") + left);
    // While it runs, another press costs nothing.
    Press(game, Key::r);
    EXPECT_TRUE(SlowMotionManager::Instance()->Activated());
    EXPECT_EQ(TextOf(game, "SlowMotionButton/Count"), left);
    EXPECT_TRUE(Shows(game, "Slow motion "));
    EXPECT_FLOAT_EQ(MusicPitch(), 0.8f);
    // The next round must not begin before the effect ends, because a press during it spends
    // nothing.
    ASSERT_TRUE(game.RunUntil([] { return !SlowMotionManager::Instance()->Activated(); }));
    game.Run(0.3);
    EXPECT_FALSE(Shows(game, "Slow motion ")) << "the readout goes with it";
    EXPECT_FLOAT_EQ(MusicPitch(), 1);
  }

  // The fourth press finds no charge: it opens the refill offer and starts nothing.
  Press(game, Key::r);
  Picture(game, "refill");
  EXPECT_FALSE(SlowMotionManager::Instance()->Activated());
  EXPECT_TRUE(Shows(game, "Not enough Slow Motion!"));
  ASSERT_TRUE(Tap(game, "Buy 60") && Tap(game, "ResumeButton") && Tap(game, "SlowMotionButton"));
  EXPECT_TRUE(SlowMotionManager::Instance()->Activated());
  // The refill brings five charges for 60 coins. The tap on the button uses one at once, which
  // leaves 4, and 40 of the 100 coins.
  EXPECT_EQ(TextOf(game, "SlowMotionButton/Count"), "4");
  EXPECT_EQ(Coins(), 40);
}

/// Whether a model of that name, which is its item's id, is shown in the object.
bool Holds(const Object* object, const std::string& id) {
  // A null object holds nothing, so callers may ask before the player exists.
  return object && std::ranges::count(object->Subtree(false), id, &Object::name) > 0;
}

TEST(ShopJourney, EarningsBuyCasesWhoseKnifeOthersSeeAndWhoseDuplicateSells) {
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  // One drop with probability 1 replaces the usual table, so both cases opened below give the same
  // knife and the second is a sure duplicate.
  Resources::Replace("RouletteStorage", CookData(R"(
type: RouletteStorage
dropItems: [{id: only, itemId: knife_claw, action: "add;1", dropProbability: 1}]
)"));
  ASSERT_TRUE(StartMap(ann, "first_steps") && FinishMap(ann) && Tap(ann, "FinishScreen/ExitButton"));
  ASSERT_TRUE(party.Await(ann, "the menu", [] { return Scenes::IsLoaded("Menu"); }));
  party.Step(3);
  ASSERT_TRUE(ClosePopUps(ann));
  // The run's reward is not fixed here, so later sums are built on whatever was earned.
  const int earned = Coins();
  EXPECT_GT(earned, 100);

  // Five cases cost 1000, more than the player has. The way leads through the $1.99 pack, and the
  // purchase is then made with its coins.
  for (const char* target : {"TopBar/Coins", "CasesTab", "Knife Case", "Buy ×5 1000", "Buy $1.99", "Confirm",
                             "Buy 1000", "Open"}) {
    ASSERT_TRUE(Tap(ann, target));
  }
  // "One More" goes straight to the next case, and "Take" ends the opening. Two of the five cases
  // are used, which leaves 3.
  for (const char* choice : {"One More", "Take"}) {
    ASSERT_TRUE(Tap(ann, "OPEN CASE"));
    ASSERT_TRUE(party.Await(ann, "the drop", [&] { return static_cast<bool>(Shows(ann, "Reward:")); }));
    ASSERT_TRUE(Tap(ann, choice));
  }
  EXPECT_EQ(CustomizationMain::ItemCount("knife_case"), 3);

  for (const char* target : {"TopBar/Back", "CustomizationButton", "Tiger Claw", "Sell", "Sell 120",
                             "Tiger Claw", "Equip", "TopBar/Back"}) {
    ASSERT_TRUE(Tap(ann, target));
  }
  // The pack adds 1200, the cases take 1000 and the sold knife returns 120, so 320 more than was
  // earned. One of the two knives is left, and it is the one equipped.
  EXPECT_EQ(Coins(), earned + 1200 - 1000 + 120);
  EXPECT_EQ(CustomizationMain::ItemCount("knife_claw"), 1);

  ASSERT_TRUE(party.PlayOnline(ann));
  party.Await(ann, "the knife in her hand", [] { return Holds(GameManager::PlayerLocal(), "knife_claw"); });
  // A runner who stands right inside the camera is hidden.
  GameManager::PlayerLocal()->SetPosition(GameManager::PlayerLocal()->Position() + 2.0f * kForward);
  TestGame& bob = party.AddPlayer("Bob");
  ASSERT_TRUE(party.PlayOnline(bob));
  party.Await(bob, "her knife on his screen", [] {
    // Ann's runner is not known by name in Bob's game, so all root objects are searched for the
    // knife's model.
    return std::ranges::any_of(Scenes::Roots(), [](const Object* root) { return Holds(root, "knife_claw"); });
  });
  // Bob's own runner does not carry the knife, so the one found above is in Ann's hand.
  EXPECT_FALSE(Holds(GameManager::PlayerLocal(), "knife_claw"));
}

}  // namespace
}  // namespace zv
