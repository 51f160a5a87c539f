/*
 * Checks how balances are changed, saved, merged with server data and grown over time. The tests
 * go through the static CurrencyMain and CurrencyStorage calls, so the state they share lives in
 * the game and not in the fixture. Saved records are read back as text beside the balance, which
 * shows that both move together. The growth test also restarts the game to cover time spent
 * closed.
 */
#include "economy/shop/currencies.hpp"

#include "economy/shop/currency_system.hpp"
#include "engine/ui/text.hpp"
#include "foundation/save/saving_storage.hpp"
#include "foundation/util/json_manager.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using enum CurrencyUpdateType;

struct Currencies : testing::Test {
  // `game` is built before this body runs, so the storage is replaced inside an existing game and
  // before a test first reads it.
  Currencies() { Configure(); }

  static void Configure() {
    Resources::Replace("CurrencyStorage", CookData(R"(
type: CurrencyStorage
currencies:
  - {type: soft, value: 100}
  - {type: energy, value: 1, minValue: -2, maxValue: 6, changes: [{id: refill, cooldown: 60, growth: 1}]}
)"));
  }

  static void RegisterServerCopy(std::string_view json) {
    const auto copy = std::make_shared<CurrencyStorage>(JsonManager::FromJson<CurrencyStorage>(json).value());
    SortedScriptable::RegisterStorage(copy, typeid(CurrencyStorage), true, false);
  }

  TestGame game;
};

TEST_F(Currencies, BalancesStayWithinTheirLimits) {
  const struct {
    CostType type;
    CurrencyUpdateType update;
    int value, balance;
  } changes[] = {{CostType::soft, Add, 50, 150},        {CostType::soft, Add, INT32_MAX, INT32_MAX},
                 {CostType::soft, Replace, 10, 10},     {CostType::soft, Add, -30, 0},
                 {CostType::energy, Replace, 99, 6},    {CostType::energy, Add, -99, -2},
                 {CostType::energy, Add, INT32_MIN, -2}};
  // The rows run in order on one running balance. Soft goes 100 + 50 = 150, then stops at
  // INT32_MAX instead of wrapping, and 10 - 30 ends at 0. Energy is held within -2 to 6, also when
  // INT32_MIN is added to -2.
  for (const auto& [type, update, value, balance] : changes) {
    CurrencyMain::UpdateCurrency(type, update, value, SavePriority::NotImportant);
    EXPECT_EQ(CurrencyMain::GetCurrency(type), balance);
    EXPECT_EQ(SavingStorage::TryGetValue(EnumName(type))->info, std::to_string(balance));
  }

  // No exp currency is configured: the record is still written, but the balance reads as 0.
  CurrencyMain::UpdateCurrency(CostType::exp, Add, 7, SavePriority::NotImportant);
  EXPECT_EQ(SavingStorage::TryGetValue("exp")->info, "7");
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::exp), 0);
}

TEST_F(Currencies, ChangesOfTheRecordAreTakenUpUnlessUnreadable) {
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), 100);
  for (const char* text : {"777", "plenty"}) {
    SavingStorage::Save(SaveContainer{"soft", text});
    // Marks the balance as stale so that the record is read again. "plenty" is no number, so 777
    // from the round before stays.
    CurrencyMain::SetDirty(true);
    EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), 777);
  }
  SavingStorage::Save(SaveContainer{"soft", "5000"});
  // Without SetDirty, the update itself starts from the saved 5000 and not from 777.
  CurrencyMain::UpdateCurrency(CostType::soft, Add, 1, SavePriority::Important);
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), 5001);
}

TEST_F(Currencies, OnlyTheFirstServerCopyBeforeFirstUseIsMerged) {
  // Type 3 is energy and gets merged. Type 2, the change "other" and sortId have no effect, and
  // the omitted minValue turns the local -2 into 0.
  RegisterServerCopy(R"({"currencies":[{"type":2,"value":5},{"type":3,"value":4,"maxValue":9,"sortId":-1,)"
                     R"("changes":[{"id":"other","growth":8},{"id":"refill","cooldown":30,"growth":2}]}]})");
  RegisterServerCopy(R"({"currencies":[{"type":0,"value":1}]})");
  // The first use fixes the result: soft keeps 100 despite the copies registered just before and
  // after it.
  const CurrencyStorage& storage = CurrencyStorage::Storage();
  RegisterServerCopy(R"({"currencies":[{"type":0,"value":2}]})");

  EXPECT_EQ(&CurrencyStorage::Storage(), &storage);
  EXPECT_EQ(JsonManager::ToJson(storage.currencies),
            R"([{"type":0,"value":100,"isDirty":true,"sortId":0,"minValue":0,"maxValue":0,"changes":[]},)"
            R"({"type":3,"value":4,"isDirty":true,"sortId":0,"minValue":0,"maxValue":9,)"
            R"("changes":[{"id":"refill","cooldown":30,"growth":2,"updateOnlyInGame":false}]}])");
}

TEST_F(Currencies, GrowthRunsInTheGameAndWhileItIsClosed) {
  const auto show = [](const std::string& id) {
    return Spawn("{Text: {}, DCRTextField: {field: self, id: " + id + "}}")->Get<Text>();
  };
  const std::string managers = "{ServerTimePinger: {}, CurrencySystemSingltone: {}}";
  Spawn(managers);
  const Text* balance = show("energy");
  // 61 seconds pass one cooldown of 60, so energy grows from 1 to 2.
  game.Step(61 * 4, 0.25f);
  EXPECT_EQ(balance->text, "2");

  game.Restart();
  game.DeviceClock().Advance(2 * 60 + 13);
  Configure();
  Spawn(managers);
  const Text* countdown = show("refill");
  // About 194 seconds have passed since the first spawn, 133 of them closed. That is three
  // growths, 1 + 3 = 4, and a little over 14 seconds of the next cooldown, which leaves 45 whole
  // seconds.
  game.Step(2);
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::energy), 4);
  EXPECT_EQ(countdown->text, "00:45");

  // Five more cooldowns would give 9, but growth stops at the maximum of 6.
  game.Step(300 * 4, 0.25f);
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::energy), 6);
}

}  // namespace
}  // namespace zv
