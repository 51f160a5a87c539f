/*
 * Plays thousands of random purchases, case openings, sales and restarts against the running game,
 * and compares its holdings with a separate set of books after each move. A move works out from
 * the books and the item data what should happen, enters it, and drives the game through its own
 * calls or buttons. The books are copied from the game once, at the start, so a difference shows
 * at the move that caused it.
 */
#include "economy/customization/customization_screen.hpp"
#include "economy/customization/item_tiles.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/shop/case_strip.hpp"
#include "economy/shop/marketplace.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "platform/store/sandbox_store.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

constexpr int kMoves = 3000;
constexpr float kLongFrame = 0.25f;

/// Answers every payment at once, as the test has decided.
struct ScriptedStore : Store {
  std::optional<Price> PriceOf(const std::string& id) const override { return SandboxStore().PriceOf(id); }
  void Pay(const std::string&, const std::string&, Done done) override { done({pays, std::nullopt}); }

  bool pays = false;
};

/// Plays the economy at random, and keeps its own books of coins ("soft") and items.
struct Ledger : testing::Test {
  void Launch() {
    ASSERT_TRUE(LaunchToMenu(game));
    app().Provide<Store>(store);
  }

  // Items held zero times get an entry too, because comparing two maps compares their keys as well
  // as their counts.
  static std::map<std::string, int> Holdings() {
    std::map<std::string, int> holdings;
    for (const auto& item : TotalItemsStorage::Items())
      holdings[item->id] = CustomizationMain::ItemCount(item->id);
    holdings["soft"] = CurrencyMain::GetCurrency(CostType::soft);
    return holdings;
  }

  template <class List>
  auto Pick(const List& list) {
    return list[dice.Range(0, static_cast<int>(list.size()))];
  }

  // An action "add;5" enters 5 of itemId. "pack;a[1],b[2]" enters one a and one b, since only the
  // id before each bracket is used.
  void Credit(const SectionItemBase& grant) {
    const auto words = Split(grant.action, ';');
    if (words[0] == "add") books[grant.itemId] += std::stoi(words[1]);
    if (words[0] != "pack") return;
    for (const std::string& part : Split(words[1], ',')) ++books[Split(part, '[')[0]];
  }

  void Buy() {
    // Half of the purchases are cases, so that there is something to open.
    const bool aCase = dice.Range(0, 2) == 0;
    MarketItem offer = aCase ? *MarketplaceItems::GetByItemId(Pick(cases)) : *Pick(MarketplaceItems::Items());
    if (!offer.itemVariations.empty() && dice.Range(0, 4) == 0) offer = Pick(offer.itemVariations);
    if (offer.costType == CostType::ad || Contains(offer.action, "ForPeriod")) return;

    const bool real = offer.costType == CostType::real;
    // A cost of 200 with a discountInfo of "150" makes the price 150. A payment in real money
    // takes no coins, so its price is 0.
    const int price = real ? 0 : ParseInt(offer.discountInfo).value_or(offer.cost);
    store->pays = dice.Range(0, 4) == 0;
    const bool owned = Contains(offer.action, "if_not_exist") && books[offer.itemId] > 0;
    const bool succeeds = !owned && (real ? store->pays : price <= books["soft"]);
    if (succeeds) {
      books["soft"] -= price;
      Credit(offer);
    }
    ++tally[succeeds ? "bought" : "refused"];
    MarketplaceMain::TryBuyItem(offer, nullptr, nullptr);
  }

  void Open() {
    const std::string id = Pick(cases);
    CustomizationUI::OpenCase(id);
    const Ref<ZVRouleteUI> strip = Scenes::FindFirst<ZVRouleteUI>();
    ASSERT_EQ(strip != nullptr, books[id] > 0);
    if (!strip) return;

    strip->onStopped.Connect(strip, [&] {
      --books[id];
      // The prize is the block in the middle of the strip: of 9 shown, child 4. The case leaves
      // the books only here, when the strip stops.
      Credit(*strip->caseRaw->object->Child(strip->casesShownCount / 2)->Get<RouletteBlock>()->info);
    });
    strip->stopSpeed = std::abs(strip->spinSpeed);
    for (int frame = 0; strip && frame < 100; ++frame) {
      strip->Spin();
      game.Step(1, kLongFrame);
    }
    ++tally["opened"];
  }

  /// Through two confirmations at once, of which the second may come too late.
  void Sell() {
    const auto item = Pick(TotalItemsStorage::Items());
    if (item->sellCost <= 0) return;
    for (int i = 0; i < 2; ++i) CustomizationBlockBase::SellItem(*item);
    for (const InfoPopUP* popUp : Scenes::FindAll<InfoPopUP>()) {
      Button* sell = popUp->buttonsParent->Children().back()->Get<Button>();
      for (int i = 0; i < 2; ++i) sell->Click();
      // With one item in the books, the first pop-up sells it and the second must sell nothing.
      // With three, two go, as the second click on a button must not sell again.
      if (books[item->id] == 0) continue;
      --books[item->id];
      books["soft"] += item->sellCost;
      ++tally["sold"];
    }
  }

  void Restart() {
    game.Restart();
    Launch();
    ++tally["restarted"];
  }

  TestGame game;
  Random dice{7};
  std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
  std::vector<std::string> cases{"knife_case", "gloves_case_1", "weapon_case"};
  std::map<std::string, int> books, tally;
};

TEST_F(Ledger, NoCoinOrItemAppearsOrVanishes) {
  Launch();
  books = Holdings();
  for (int move = 0; move < kMoves && !HasFailure(); ++move) {
    const int roll = dice.Range(0, 200);
    // Of 200 rolls, 1 restarts, 109 buy, 40 open and 50 sell, which makes about 15 restarts in
    // 3000 moves.
    roll == 0 ? Restart() : roll < 110 ? Buy() : roll < 150 ? Open() : Sell();
    // Sell clicks the last button of every InfoPopUP it finds, so one left over from this move
    // would be clicked too.
    for (InfoPopUP* popUp : MessageManager::MesCanvas()->GetAllInChildren<InfoPopUP>()) popUp->Close(true);
    game.Step();
    ASSERT_EQ(Holdings(), books) << "after move " << move;
  }
  for (const char* kind : {"bought", "refused", "opened", "sold"}) EXPECT_GT(tally[kind], 100) << kind;
  EXPECT_GT(tally["restarted"], 5);
}

}  // namespace
}  // namespace zv
