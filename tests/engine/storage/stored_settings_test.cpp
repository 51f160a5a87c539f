/*
 * Checks that stored settings outlive restarts, rubbish files, a locked database and a killed
 * process. Changes are collected while a frame runs and written together, so what is on disk
 * matches a whole frame. A Flush only asks for the write, and the step that follows carries it
 * out. Some tests go behind the API, with a second SQLite connection or a forked process.
 */
#include "engine/storage/stored_settings.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/files.hpp"
#include "engine/storage/folder_lock.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

TEST(StoredSettings, EachKindOfValueSurvivesARestart) {
  TestGame game;
  // The length is given because the text contains a zero byte, at which a plain literal would be
  // cut short.
  const std::string awkward("'; DROP TABLE settings; --\0é", 29);
  StoredSettings::SetInt("int", INT32_MIN);
  StoredSettings::SetFloat("float", 2);
  StoredSettings::SetString("digits", "007");
  StoredSettings::SetString(awkward, awkward);
  StoredSettings::SetInt("gone", 1);
  StoredSettings::Flush();
  game.Step();
  // The key has already been written by now, so deleting it must remove a stored row and not just
  // a waiting change.
  StoredSettings::DeleteKey("gone");

  game.Restart();
  EXPECT_EQ(StoredSettings::GetInt("int"), INT32_MIN);
  EXPECT_EQ(StoredSettings::GetFloat("float"), 2);
  EXPECT_EQ(StoredSettings::GetString("digits"), "007");
  // Text made of digits stays text, so asking for an integer gives the default.
  EXPECT_EQ(StoredSettings::GetInt("digits", -1), -1);
  EXPECT_EQ(StoredSettings::GetString(awkward), awkward);
  EXPECT_FALSE(StoredSettings::HasKey("gone"));
}

TEST(StoredSettings, ASecondGameOnTheFolderIsRefused) {
  TestGame first;
  StoredSettings::Open();
  TestGame second({.dataDir = first.DataDir()});
  EXPECT_THROW(StoredSettings::Open(), FolderInUse);
}

TEST(StoredSettings, UnreadableFilesAreSetAside) {
  TestGame game;
  game.ExpectError("Can't read the stored settings");
  // The second round finds the first name taken and must choose another, without overwriting the
  // older file.
  for (const char* aside : {"settings.db.unreadable", "settings.db.unreadable2"}) {
    const std::string rubbish = std::string(4096, 'x') + aside;
    ASSERT_TRUE(WriteFile(game.DataDir() / "settings.db", rubbish));
    EXPECT_FALSE(StoredSettings::HasKey("coins"));
    StoredSettings::SetInt("coins", 5);
    game.Restart();
    EXPECT_EQ(ReadTextFile(game.DataDir() / aside), rubbish);
  }
  EXPECT_EQ(StoredSettings::GetInt("coins"), 5);
}

TEST(StoredSettings, AFailedWriteIsTriedAgain) {
  TestGame game;
  game.ExpectError("Can't write the stored settings");
  StoredSettings::SetInt("coins", 1);
  StoredSettings::Flush();
  game.Step();
  // Opened without permission to create the file, so the step above has to have written it.
  SQLite::Database other((game.DataDir() / "settings.db").string(), SQLite::OPEN_READWRITE);
  const auto stored = [&] { return other.execAndGet("SELECT value FROM settings").getInt(); };

  // Takes SQLite's write lock, which makes the game's own write fail until the rollback.
  other.exec("BEGIN IMMEDIATE");
  StoredSettings::SetInt("coins", 2);
  StoredSettings::Flush();
  game.Step();
  other.exec("ROLLBACK");
  EXPECT_EQ(stored(), 1);
  // No further Flush is needed: the failed change was kept and is tried again within about a
  // second.
  game.Run(1.1);
  EXPECT_EQ(stored(), 2);
}

std::string ReceiptOf(int purchases) {
  // Long enough to spread over several database pages, and tied to the count, so a half-written
  // frame would show as a mismatch.
  return std::string(20'000, 'x') + std::to_string(purchases);
}

/// Makes a purchase in every frame, flushing half-way through it, and reports each finished frame.
[[noreturn]] void ShopForEver(const std::filesystem::path& folder, int report) {
  App shop({.dataDir = folder});
  for (int purchases = StoredSettings::GetInt("purchases") + 1;; ++purchases) {
    StoredSettings::SetInt("purchases", purchases);
    // Comes between two changes that belong together. If it wrote at once, a kill could leave the
    // new count with the old receipt.
    StoredSettings::Flush();
    StoredSettings::SetString("receipt", ReceiptOf(purchases));
    shop.Step(kTestFrame);
    // _exit skips the exit handlers that the child has inherited from the test program.
    if (write(report, &purchases, sizeof purchases) < 0) _exit(1);
  }
}

TEST(StoredSettings, AKilledGameLeavesWholeFrames) {
  // Shared by all rounds, so each child goes on from the count that the killed one left.
  const TempDir folder;
  for (int round = 0; round < 12; ++round) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) ShopForEver(folder.Path(), reports[1]);
    // With the parent's copy closed, read returns 0 if the child dies early, where it would
    // otherwise wait for ever.
    close(reports[1]);

    int finished = 0;
    for (int frame = 0; frame <= round * 10; ++frame)
      EXPECT_GT(read(reports[0], &finished, sizeof finished), 0);
    usleep(round * 37);  // So that the kill falls at another point of the frame in each round.
    kill(child, SIGKILL);
    // The child must be gone before the folder is opened again, as only one game may hold it.
    waitpid(child, nullptr, 0);
    close(reports[0]);

    TestGame game({.dataDir = folder.Path()});
    const int purchases = StoredSettings::GetInt("purchases");
    // More may be stored than was reported, because the kill can fall between the write to disk
    // and the report.
    EXPECT_GE(purchases, finished);
    EXPECT_TRUE(StoredSettings::GetString("receipt") == ReceiptOf(purchases)) << "Torn at " << purchases;
  }
}

}  // namespace
}  // namespace zv
