#include <signal.h>
#include <sys/resource.h>

#include "engine/storage/stored_settings.hpp"
#include "foundation/save/saving_storage.hpp"
#include "support/test_game.hpp"
#include "support/worker.hpp"

namespace zv {
namespace {

constexpr const char* kWorkerFolder = "ZUVREL_FULL_DISK_FOLDER";
/// Room enough to open the settings, too little for the record that the worker tries to store.
constexpr rlim_t kRoomLeft = 256 * 1024;
constexpr std::size_t kBigEntry = 2 * 1024 * 1024;

TEST(FullDisk, WriteWithNoRoomLeft) {
  const char* folder = std::getenv(kWorkerFolder);
  if (!folder) GTEST_SKIP() << "runs only as the worker of the test below";
  // A full disk, as far as files that grow can tell: their writes fail instead of ending the program.
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{kRoomLeft, kRoomLeft};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  TestGame game({.dataDir = folder});
  game.ExpectError("Can't write the stored settings");
  SavingStorage::Save(SaveContainer{"big", std::string(kBigEntry, 'x'), {}});
  SavingStorage::Save(SaveContainer{"coins", "999", {}});
  game.Run(3);
  EXPECT_EQ(SavingStorage::TryGetValue("coins")->info, "999") << "the game plays on with what it holds";
}

TEST(FullDisk, NothingThatWasStoredIsLost) {
  const TempDir folder;
  std::string stored;
  {
    TestGame game({.dataDir = folder.Path()});
    for (int i = 0; i < 100; ++i)
      SavingStorage::Save(SaveContainer{"item_" + std::to_string(i), std::to_string(i), {"knife"}});
    SavingStorage::Save(SaveContainer{"coins", "120", {}});
    game.Step();
    stored = SavingStorage::FormatedData();
  }
  ASSERT_EQ(AwaitWorker(StartWorker("FullDisk.WriteWithNoRoomLeft", kWorkerFolder, folder.Path())), 0)
      << "the game broke on a full disk";

  TestGame game({.dataDir = folder.Path()});
  EXPECT_EQ(SavingStorage::FormatedData(), stored);
  EXPECT_FALSE(StoredSettings::HasKey("SavingStorage.unreadable"));
}

}  // namespace
}  // namespace zv
