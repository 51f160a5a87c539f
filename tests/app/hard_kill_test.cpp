#include <signal.h>

#include <fstream>
#include <thread>

#include "economy/items/inventory.hpp"
#include "economy/shop/currencies.hpp"
#include "economy/shop/marketplace.hpp"
#include "economy/shop/offers.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/save/saving_storage.hpp"
#include "support/journey.hpp"
#include "support/worker.hpp"

namespace zv {
namespace {

constexpr const char* kWorkerFolder = "ZUVREL_KILL_FOLDER";
constexpr const char* kKills = "ZUVREL_KILLS";  ///< How many times to kill the game; 12 by default.
constexpr const char* kCase = "knife_case";
constexpr const char* kEarned = "kill_test_earned";
constexpr int kPrice = 250;
constexpr const char* kPlaying = "playing";  ///< The worker has reached the menu.

/// What the record says was earned, held and spent: a purchase stored by half would break the sum.
struct Books {
  int earned = 0;
  int coins = 0;
  int cases = 0;

  static Books Read() {
    const auto earned = SavingStorage::TryGetValue(kEarned);
    return {earned ? std::stoi(earned->info) : 0, CurrencyMain::GetCurrency(CostType::soft),
            CustomizationMain::ItemCount(kCase)};
  }
};

TEST(HardKills, EarnAndBuyUntilKilled) {
  const char* folder = std::getenv(kWorkerFolder);
  if (!folder) GTEST_SKIP() << "runs only as the worker of the test below";
  TestGame game({.dataDir = folder});
  ASSERT_TRUE(LaunchToMenu(game));
  std::ofstream(std::filesystem::path(folder) / kPlaying).put('1');
  const MarketItem offer = *MarketplaceItems::GetByItemId(kCase);
  // What a new player starts with counts as earned.
  if (const Books start = Books::Read(); !SavingStorage::TryGetValue(kEarned)) {
    SavingStorage::Save({kEarned, std::to_string(start.coins + start.cases * kPrice), {}});
  }
  for (Books books = Books::Read();; books = Books::Read()) {
    // Earning writes the coins and what was earned in one frame; buying takes them and gives a case.
    CurrencyMain::UpdateCurrency(CostType::soft, CurrencyUpdateType::Add, kPrice, SavePriority::Important);
    SavingStorage::Save({kEarned, std::to_string(books.earned + kPrice), {}});
    game.Step();
    MarketplaceMain::TryBuyItem(offer, nullptr, nullptr);
    game.Step();
  }
}

TEST(HardKills, TheRecordAlwaysLoadsAndNoPurchaseIsHalfDone) {
  const TempDir folder;
  const char* kills = std::getenv(kKills);
  Random dice(11);
  Books last;
  for (int round = 0, total = kills ? std::atoi(kills) : 12; round < total; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove(folder.Path() / kPlaying);
    const pid_t worker = StartWorker("HardKills.EarnAndBuyUntilKilled", kWorkerFolder, folder.Path());
    ASSERT_GT(worker, 0);
    for (int waited = 0; !std::filesystem::exists(folder.Path() / kPlaying) && waited < 30'000; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A real kill lands at a moment that the game can't choose, so this waits in real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(dice.Range(150, 900)));
    ::kill(worker, SIGKILL);
    ASSERT_EQ(AwaitWorker(worker), -1) << "the worker ended by itself";

    TestGame game({.dataDir = folder.Path()});
    const Books books = Books::Read();
    EXPECT_EQ(books.coins + books.cases * kPrice, books.earned);
    EXPECT_GE(books.earned, last.earned) << "something stored was lost";
    EXPECT_FALSE(StoredSettings::HasKey("SavingStorage.unreadable"));
    last = books;
  }
  EXPECT_GT(last.cases, 0) << "the worker never got to buy";
}

}  // namespace
}  // namespace zv
