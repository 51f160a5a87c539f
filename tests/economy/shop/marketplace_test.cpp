/*
 * Runs purchases, product lookup, discounts and spend events against a small catalogue in a game
 * with the real shop windows. A purchase goes through MarketplaceMain, which charges the price,
 * grants the item, tells the listeners and then calls the buyer back. The tests read the result
 * from balances, item counts, shown texts and a shared outcome string. Timed discounts and refills
 * depend on the clock, so those tests move the device's time by hand, and the discount tests also
 * bring in the server's time.
 */
#include "economy/shop/marketplace.hpp"

#include "backend/clock/server_clock.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/consumables.hpp"
#include "economy/shop/item_views.hpp"
#include "economy/shop/shop_window.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/ui/text_tools.hpp"
#include "foundation/util/json_manager.hpp"
#include "support/note_taker.hpp"
#include "support/spawn.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

constexpr double kHour = 3600;

// The entries are picked to tell right lookups from near misses. "broken" sorts first but has no
// readable amount, and "large" and "large_too" grant the same 500, so the sort order has to
// decide. "coins_big" names "coins_small" as its discount and can be found by that id. The three
// events differ in how they spend: one counts down, one replaces the count and one charges coins.
constexpr const char* kOffers = R"(
type: MarketplaceItems
marketItems:
  - {id: broken, itemId: soft, sortID: 0, action: add;many}
  - {id: small, itemId: soft, sortID: 1, action: add;100, cost: 100}
  - {id: medium, itemId: soft, sortID: 2, action: add;250, cost: 67}
  - {id: large, itemId: soft, sortID: 3, action: add;500, _iconName: v_coins_big}
  - {id: large_too, itemId: soft, sortID: 4, action: add;500}
  - id: uses
    itemId: slow_motion
    action: add;5
    itemVariations:
      - {id: uses_for_ad, itemId: slow_motion, action: add;1, costType: ad}
      - {id: coins_big, itemId: slow_motion, _description: ×9, action: add;9, costType: real, discountInfo: coins_small}
disposeItemEvents:
  - {id: top_up, itemId: slow_motion, updateType: Add, value: -1, checkItemsLeft: true, startValue: 3,
     refreshTimer: {Value: 3600}}
  - {id: allowance, itemId: knife_case, updateType: Replace, value: 5, startValue: 3, refreshTimer: {Value: 3600}}
  - {id: fee, itemId: soft, updateType: Add, value: -50}
)";

// Builds an offer that is not part of the catalogue, so a test can change its price, action or
// currency without touching shared data.
MarketItem CaseFor(int cost, std::string discountInfo = {}) {
  MarketItem offer;
  offer.id = "offer";
  offer.itemId = "knife_case";
  offer.action = "add;1";
  offer.cost = cost;
  offer.discountInfo = std::move(discountInfo);
  return offer;
}

/// Writes its name into a shared text whenever it hears of a purchase.
struct Listener : Tracked, IMarketplaceCalbacks {
  // The marketplace is given a plain pointer, and this type has no code of its own to unregister.
  Listener(std::string& heard, char name) : heard(heard), name(name) {
    MarketplaceMain::RegisterListener(this);
  }
  void PurchaseDone(const MarketItem&) override { heard += name; }

  std::string& heard;
  char name;
};

struct Marketplace : testing::Test {
  Marketplace() {
    // The catalogue has to be in place first, because the manager spawned next calls
    // InitializeMarketplace as soon as it is created.
    Resources::Replace("MarketplaceItems", CookData(kOffers));
    Spawn("{MainVrelManager: {onCreated: [self.InitializeMarketplace]}, ServerTimePinger: {}}");
    Spawn("{ZVMarketplaceUI: {autoGenerateSections: false}}");
    Spawn("{template: Launch/MessageCanvas}");
  }

  /// The server's time comes, and is the device's true date.
  void GoOnline() { ServerTimePinger::Instance()->GetTimeResponse(game.DeviceClock().UtcNow().ToIso()); }
  static int Coins() { return CurrencyMain::GetCurrency(CostType::soft); }
  static void Give(CostType type, int amount) {
    CurrencyMain::UpdateCurrency(type, CurrencyUpdateType::Replace, amount, SavePriority::Important);
  }
  /// "done", "failed", or nothing when there is no outcome yet.
  const std::string& Buy(const MarketItem& offer) {
    // Cleared first, so the text holds what this purchase adds. The callbacks write to the member,
    // so an outcome that comes after the return still lands here. The returned reference changes
    // with the next call.
    outcome.clear();
    MarketplaceMain::TryBuyItem(
        offer, [this](auto&) { outcome += "done"; }, [this](auto&) { outcome += "failed"; });
    return outcome;
  }

  TestGame game;
  std::string outcome;
};

TEST_F(Marketplace, ChargesThePriceOrNothing) {
  // An empty discount means the full 300. For "10.5" a balance of 10 is too little, while 11 pays
  // and keeps 1. "free" is no number, so the full price applies: 300 is spent and 5 is refused.
  // "-20" must not pay the buyer. A row where `left` equals `balance` is an expected refusal.
  const struct {
    const char* discount;
    int balance, left;
  } purchases[] = {{"", 300, 0},    {"", 299, 299},   {"150", 300, 150}, {"10.5", 10, 10},
                   {"10.5", 11, 1}, {"free", 300, 0}, {"free", 5, 5},    {"-20", 5, 5}};
  for (const CostType type : {CostType::soft, CostType::exp, CostType::energy}) {
    for (const auto& [discount, balance, left] : purchases) {
      SCOPED_TRACE(discount);
      MarketItem offer = CaseFor(300, discount);
      offer.costType = type;
      Give(type, balance);
      // Cases pile up over the rows and currencies, so the gain is compared and not the total.
      const int before = CustomizationMain::ItemCount("knife_case");
      EXPECT_EQ(Buy(offer), left < balance ? "done" : "failed");
      EXPECT_EQ(CurrencyMain::GetCurrency(type), left);
      EXPECT_EQ(CustomizationMain::ItemCount("knife_case") - before, left < balance ? 1 : 0);
    }
  }
  const am_Stratum::EventClass done{"Shop purchases", am_Stratum::Types::Event, "PurchaseDone", "offer ()"};
  // Four of the eight rows succeed, in three currencies: 4 * 3 = 12 events, and none for the
  // refusals.
  EXPECT_EQ(std::ranges::count(am_Stratum::Queue(), done), 12);
}

TEST_F(Marketplace, AnOfferThatCannotBeGrantedTakesNothing) {
  // Owning one case already is what makes "if_not_exist" fail below.
  CustomizationMain::AddItem("knife_case", 1, "lootbox", SavePriority::Important);
  // The others fail on a missing amount, an amount or a period that is no number, a pack entry
  // without its count, and a pack with an unknown item.
  for (const char* action : {"add", "add;x", "add;1;soon;ForPeriod", "add;1;if_not_exist", "pack;skin_ninja",
                             "pack;skin_ninja[1],nothing[1]"}) {
    MarketItem offer = CaseFor(10);
    offer.action = action;
    EXPECT_EQ(Buy(offer), "failed") << action;
  }
  EXPECT_EQ(Coins(), 100);
  // The last pack has one valid entry beside the unknown one, and a failed pack must not grant
  // even that part.
  EXPECT_FALSE(CustomizationMain::ItemExist("skin_ninja"));
}

TEST_F(Marketplace, ANegativePriceIsRefusedAndPaysNobody) {
  for (const CostType type : {CostType::soft, CostType::exp, CostType::energy}) {
    SCOPED_TRACE(EnumName(type));
    MarketItem offer = CaseFor(-50);
    offer.costType = type;
    // If the price were simply subtracted, 5 - (-50) would leave 55.
    Give(type, 5);
    EXPECT_EQ(Buy(offer), "failed");
    EXPECT_EQ(CurrencyMain::GetCurrency(type), 5);
    EXPECT_FALSE(CustomizationMain::ItemExist("knife_case"));

    // Not a price that more money would reach.
    MarketplaceUI::ReportFailure(offer);
    game.Run(0.5);
    EXPECT_TRUE(Shows(game, "This offer is not available."));
    EXPECT_FALSE(Shows(game, "Not enough money!"));
    // Closes the message so that the next currency's check can't be met by a window left from this
    // one.
    ASSERT_TRUE(Tap(game, "Close"));
    game.Run(0.5);
  }
}

TEST_F(Marketplace, LivingListenersHearInOrderBeforeTheBuyer) {
  Listener a(outcome, 'a'), b(outcome, 'b');
  // Destroyed at once, so no "x" may turn up in the text.
  std::make_unique<Listener>(outcome, 'x').reset();
  // Registering `a` again must not make it heard twice.
  MarketplaceMain::RegisterListener(&a);
  // Reads as b, then a, then the buyer's "done".
  EXPECT_EQ(Buy(CaseFor(1)), "badone");
  // The price is beyond the balance, so no listener writes its name.
  EXPECT_EQ(Buy(CaseFor(1000)), "failed");
}

TEST_F(Marketplace, AProductThatTheStoreLacksHasNoPriceAndFails) {
  MarketItem offer = CaseFor(0);
  offer.costType = CostType::real;
  Object* tile = Spawn("{template: Shop/Tile}");
  tile->Get<ShopTile>()->GenerateUI(std::make_shared<MarketItem>(offer));
  EXPECT_EQ(tile->Get<ShopTile>()->costField->text, "No connection");
  EXPECT_FALSE(tile->Get<Button>()->interactable);

  // Goes round the disabled button, since a purchase can also be started from code.
  EXPECT_EQ(Buy(offer), "failed");
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "Purchase Error"));
  // The loading panel must not stay open after the failure.
  EXPECT_FALSE(Scenes::Find("LoadingPanel"));
}

TEST_F(Marketplace, FindsPacksAndVariations) {
  // The smallest pack that covers the need wins: 120 is more than 100, so "medium" with 250 is
  // chosen, and an exact 250 fits as well. Nothing covers 1000, so the biggest pack is the answer,
  // and of the two with 500 the one sorted first.
  const std::pair<int, std::string> needs[] = {
      {1, "small"}, {120, "medium"}, {250, "medium"}, {1000, "large"}};
  for (const auto& [need, id] : needs)
    EXPECT_EQ(MarketplaceMain::GenerateSuitableProduct(need, CostType::soft)->id, id);
  // What counts is the shortfall: 200 - 100 coins in hand leaves 100, which "small" covers. The
  // full 200 would have needed "medium".
  EXPECT_EQ(MarketplaceMain::GenerateSuitableProduct(CaseFor(200))->id, "small");
  // With the flag set, variations are searched too, and the id given in discountInfo leads to the
  // offer that carries it.
  EXPECT_EQ(MarketplaceItems::GetProduct("coins_small", true)->id, "coins_big");
  EXPECT_FALSE(MarketplaceItems::GetProduct("coins_small", false));

  MarketItem offer = CaseFor(5);
  offer.costType = CostType::energy;
  // The catalogue has no offer of energy to suggest here, and no pop-up is opened.
  MarketplaceUI::ReportFailure(offer);
  EXPECT_FALSE(MessageManager::LastPopUp());
}

TEST_F(Marketplace, AVariationForAnAdvertisementWaitsUntilOneIsReady) {
  // The base offer has no cost and shows as "Buy 0". The variation with a discount shows the
  // reduced price, the old one struck through and 1 - 0.99 / 4.99, about 80%. The one for an
  // advertisement is left out.
  MarketplaceUI::Instance()->TryBuyItem(*MarketplaceItems::GetBaseProduct("uses"), nullptr, nullptr);
  game.Run(0.5);
  const std::vector<std::string> buttons{"Buy 0", "Buy ×9 $0.99", "-80%",
                                         RuntimeTextStyleChanging::StrikeThrough("$4.99")};
  EXPECT_EQ(ShownTexts(game, "Buttons"), buttons);
}

TEST_F(Marketplace, TheServerChangesTermsButNotWhatIsOffered) {
  // The null entry must do no harm. "large" takes over cost and action, keeps its own icon and the
  // itemId that the copy omits, and "new" is not added because the local catalogue lacks it. The
  // event takes the value but not the itemId.
  const auto copy = JsonManager::FromJson<MarketplaceItems>(R"({
    "marketItems": [null, {"id": "large", "cost": 7, "action": "add;900", "_iconName": "x"}, {"id": "new"}],
    "disposeItemEvents": [{"id": "fee", "itemId": "exp", "value": -5}]})");
  SortedScriptable::RegisterStorage(std::make_shared<MarketplaceItems>(copy.value()),
                                    typeid(MarketplaceItems), true, false);
  const Offer large = MarketplaceItems::GetBaseProduct("large");
  EXPECT_EQ(std::tuple(large->cost, large->action, large->itemId, large->iconName()),
            std::tuple(7, "add;900", "soft", "v_coins_big"));
  EXPECT_FALSE(MarketplaceItems::GetBaseProduct("new"));
  EXPECT_EQ(MarketItemDisposer::GetEvent("fee")->value, -5);
  EXPECT_EQ(MarketItemDisposer::GetEvent("fee")->itemId, "soft");
}

TEST_F(Marketplace, ATimedDiscountRunsOnceFromItsActivation) {
  GoOnline();
  MarketItem offer = CaseFor(300, "225");
  offer.discountTime = 24;
  auto* tile = Spawn("{template: Shop/Tile, DiscountUI: {timer: Stock}}")->Get<ShopTile>();
  // The tile gets a copy, yet `offer` sees the activation further down, so the discount's start is
  // not kept in the object itself.
  tile->GenerateUI(std::make_shared<MarketItem>(offer));
  // Before activation the time left is -1 and the full price applies.
  EXPECT_EQ(offer.TimeLeft(), -1);
  EXPECT_EQ(tile->costField->text, "300");

  tile->discount->Activate();
  game.DeviceClock().Advance(23.5 * kHour);
  EXPECT_NEAR(offer.TimeLeft(), 0.5, 1e-6);
  // One frame brings the remaining half hour just under 30 minutes, hence 00:29:59.
  game.Step();
  EXPECT_EQ(tile->costField->text, "225");
  EXPECT_EQ(tile->discount->timer->text, "00:29:59");
  // During connection problems the full price applies although time is left.
  StatesBasedActionManager::SetConnectionProblems(true);
  EXPECT_EQ(offer.CalculatedCost(), 300);
  StatesBasedActionManager::SetConnectionProblems(false);

  game.DeviceClock().Advance(kHour / 2);
  game.Step(2);
  // The 24 hours are used up, and activating again must not start them anew.
  tile->discount->Activate();
  EXPECT_FALSE(offer.DiscountActivated());
  EXPECT_FALSE(tile->discount->renderers[0]->ActiveSelf());
  EXPECT_EQ(tile->costField->text, "300");
}

TEST_F(Marketplace, ATimedDiscountCountsOnTheServersTimeAlone) {
  constexpr double kYear = 365 * 24 * kHour;
  // What each offer's badge met while the game was offline, perhaps with the device's date a year on.
  const struct {
    const char* id;
    double dateAhead;
    bool activated, storedByOlderGame;
  } cases[] = {{"ahead", kYear, true, false},
               {"older_game", kYear, false, true},
               {"true_date", 0, true, false},
               {"online", 0, false, false}};
  // One badge serves the offers in turn, so TryGenerate has to choose the offer before Activate
  // starts its time.
  DiscountUI* badge = Spawn("{template: Shop/Tile}")->Get<DiscountUI>();
  const auto offerFor = [](const char* id) {
    auto offer = std::make_shared<MarketItem>(CaseFor(300, "225"));
    offer->id = id;
    offer->discountTime = 24;
    return offer;
  };
  const auto activate = [&](const Offer& offer) {
    badge->TryGenerate(offer);
    badge->Activate();
  };
  for (const auto& [id, dateAhead, activated, storedByOlderGame] : cases) {
    game.DeviceClock().MoveDate(dateAhead);
    if (activated) activate(offerFor(id));
    if (storedByOlderGame) {
      // Stores a bare date under the offer's key, here one that lies a year ahead.
      StoredSettings::SetString(std::string("DiscountTimer:") + id,
                                JsonManager::ToJson(game.DeviceClock().UtcNow()));
    }
    // Moves the date back so that each case starts from the true one.
    game.DeviceClock().MoveDate(-dateAhead);
  }
  // These 20 hours pass before the server's time is known and are not counted: all four offers
  // still have the full 24 hours below.
  game.DeviceClock().Advance(20 * kHour);
  GoOnline();

  for (const auto& [id, dateAhead, activated, storedByOlderGame] : cases) {
    const Offer offer = offerFor(id);
    // For offers activated offline this is a second activation, and for "online" it is the first.
    activate(offer);
    EXPECT_NEAR(offer->TimeLeft(), 24, 1e-6) << id;
  }
  game.DeviceClock().Advance(24 * kHour);
  for (const auto& [id, dateAhead, activated, storedByOlderGame] : cases) {
    const Offer offer = offerFor(id);
    activate(offer);
    EXPECT_FALSE(offer->DiscountActivated()) << id << " for good";
  }
}

TEST_F(Marketplace, PercentagesAreRoundedAndNeedAnOldPrice) {
  DiscountUI* badge = Spawn("{template: Shop/Tile}")->Get<DiscountUI>();
  // 8 to 7 is a cut of 12.5% and shows as -12%, not -13%. With a cost of 0 there is no old price
  // to compare with, so the badge is hidden, as it is without a discount.
  const std::tuple<int, const char*, const char*> discounts[] = {
      {300, "225", "-25%"}, {10, "7.5", "-25%"}, {8, "7", "-12%"}, {0, "5", ""}, {300, "", ""}};
  for (const auto& [cost, reduced, shown] : discounts) {
    badge->TryGenerate(std::make_shared<MarketItem>(CaseFor(cost, reduced)));
    EXPECT_EQ(badge->renderers[0]->ActiveSelf() ? badge->percentage->text : "", shown);
  }

  // The new price is noted first, then the percentage: from 100 to 67 is 33. "large" has no cost,
  // which gives 0, and an unknown base product reports nothing.
  for (const auto& [base, noted] : {std::pair("small", "67 33"), {"large", "67 0"}, {"missing", ""}}) {
    NoteTaker* notes = SpawnWithNotes(std::string("DiscountGenerator: {baseProductId: ") + base + R"(,
  discountProductId: medium, onNewPriceUpdate: {action: [self.Note]},
  onDiscountPercentageCalculated: {action: [self.Note]}})");
    game.Step();
    EXPECT_EQ(notes->Take(), noted);
  }
}

TEST_F(Marketplace, AConsumableIsSpentOfferedAndRefilled) {
  NoteTaker* notes = SpawnWithNotes(R"(MarketItemDisposer:
  {selectedEventId: top_up, onDisplay: {action: [self.Note]}, onDisposeFinished: [self.Note]})");
  const auto* disposer = notes->object->Get<MarketItemDisposer>();
  game.Step();
  // There are three uses for four tries. Each try notes the count left and then whether it worked,
  // so the last gives "0 False" and opens the pop-up.
  for (int i = 0; i < 4; ++i) disposer->DisposeSeleceted();
  // The hour is not over yet, so this shows 0 once more and refills nothing.
  disposer->Refresh();
  EXPECT_EQ(notes->Take(), "3 2 True 1 True 0 True 0 False 0");
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "Not enough Slow Motion!"));

  game.DeviceClock().Advance(kHour + 1);
  disposer->Refresh();
  // The refill gave 3 and the offer adds 5, which makes 8. The next refresh leaves 8 alone, since
  // it is above the start value.
  ASSERT_TRUE(Tap(game, "Buy 0"));
  game.DeviceClock().Advance(kHour + 1);
  disposer->Refresh();
  EXPECT_EQ(notes->Take(), "3 8 8");
}

TEST_F(Marketplace, SpendEventsCanAccumulateReplaceAndChargeCoins) {
  for (int hour = 0; hour < 3; ++hour) {
    MarketItemDisposer::GetEvent("allowance")->RefreshStartValue();
    // Goes just past the refresh timer, so each round adds 3 again: 3 * 3 = 9.
    game.DeviceClock().Advance(kHour + 1);
  }
  EXPECT_EQ(CustomizationMain::ItemCount("knife_case"), 9);
  // Replace sets the count to 5 whatever it was, instead of adding to it.
  MarketItemDisposer::SDisposeEvent("allowance", nullptr);
  EXPECT_EQ(CustomizationMain::ItemCount("knife_case"), 5);

  Give(CostType::soft, 80);
  EXPECT_EQ(Coins(), 80);
  MarketItemDisposer::SDisposeEvent("fee", nullptr);
  EXPECT_EQ(Coins(), 30);

  // An unknown event passes the check, yet spending it reports failure.
  MarketItemDisposer::CheckDispose("unknown", [](bool passed) { EXPECT_TRUE(passed); });
  MarketItemDisposer::SDisposeEvent("unknown", [](bool spent) { EXPECT_FALSE(spent); });
}

}  // namespace
}  // namespace zv
