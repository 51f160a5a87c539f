/*
 * Drives the startup gate that stands between launch and menu, with a scripted store in place of
 * the real update service, expansion file downloader and permissions. A test first sets the
 * store's fields, then launches, and afterwards taps the gate's windows or changes the fields to
 * play the next event. The gate holds the same store object as the test, so such changes reach it
 * while it waits. Most paths end in ExpectToPassOnce, which demands both arrival in the menu and a
 * single pass through the next scene.
 */
#include "foundation/startup/update_gate.hpp"

#include "engine/core/files.hpp"
#include "support/screenshot.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

/// A store and a device that do as the test says.
struct ScriptedStore : AppUpdateService, ExpansionFileDownloader, Permissions {
  // The reply is called before the request returns, so the gate must cope with an answer that
  // arrives at once.
  void RequestUpdateInfo(std::function<void(const AppUpdateAnswer&)> reply) override { reply(answer); }
  std::shared_ptr<const AppUpdateRequest> StartFlexibleUpdate(const AppUpdateInfo&, bool) override {
    return update;
  }
  void CompleteUpdate() override { installed = true; }

  // An unmounted storage gives no folder, while MainFile still names its path. That lets a test
  // deliver the file first and mount the storage later.
  std::optional<std::filesystem::path> Folder() const override {
    return mounted ? std::optional(storage.Path()) : std::nullopt;
  }
  std::optional<std::filesystem::path> MainFile() const override { return storage.Path() / "main.obb"; }
  void Fetch() override { fetching = true; }

  bool IsGranted(const std::string&) const override { return false; }
  // Calls back once for each permission asked for. A refusal makes no call at all, so the gate
  // hears nothing and has to stay usable.
  void Request(const std::vector<std::string>& asked,
               std::function<void(const std::string&)> granted) override {
    if (playerAllows) std::ranges::for_each(asked, granted);
  }

  AppUpdateAnswer answer;
  std::shared_ptr<AppUpdateRequest> update = std::make_shared<AppUpdateRequest>();
  TempDir storage;
  bool mounted = true;
  bool playerAllows = false;
  bool installed = false;
  bool fetching = false;
};

class UpdateGateJourney : public testing::Test {
 protected:
  // One object fills all three roles, and it must be provided before Launch, because the gate asks
  // for its services during startup.
  void LaunchFromTheStore() {
    app().Provide<AppUpdateService>(store);
    app().Provide<ExpansionFileDownloader>(store);
    app().Provide<Permissions>(store);
    game.Launch();
  }
  void DeliverFile() { ASSERT_TRUE(WriteFile(*store->MainFile(), "data")); }
  // The auth scene follows the gate. Counting its log line catches a gate that lets the game
  // through twice, which reaching the menu alone would not show.
  void ExpectToPassOnce() {
    EXPECT_TRUE(game.RunUntilScene("Menu"));
    EXPECT_EQ(game.TimesLogged("Scene loaded: auth"), 1);
  }

  std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
  TestGame game;
};

TEST_F(UpdateGateJourney, ADesktopPassesStraightThrough) {
  game.Launch();
  ExpectToPassOnce();
  EXPECT_EQ(game.TimesLogged("OBB Downloader Not Support On This Platform"), 1);
}

TEST_F(UpdateGateJourney, SoDoesAGameWithoutAStore) {
  app().Provide<AppUpdateService>(nullptr);
  game.Launch();
  ExpectToPassOnce();
}

TEST_F(UpdateGateJourney, AStoreErrorKeepsNobodyOut) {
  game.ExpectError("Error Get Update Info: ErrorApiNotAvailable");
  store->answer.error = "ErrorApiNotAvailable";
  DeliverFile();
  LaunchFromTheStore();
  ExpectToPassOnce();
}

TEST_F(UpdateGateJourney, WithNothingNewAndTheFileInPlaceNothingIsAsked) {
  DeliverFile();
  LaunchFromTheStore();
  ExpectToPassOnce();
  EXPECT_FALSE(store->fetching);
  EXPECT_EQ(InAppUpdates::Main::currentState(), InAppUpdates::Main::States::InfoResponsed);
}

TEST_F(UpdateGateJourney, StorageThatIsNotThereCountsAsAMissingFile) {
  store->mounted = false;
  store->playerAllows = true;
  DeliverFile();
  LaunchFromTheStore();
  game.Run(1);
  EXPECT_TRUE(Shows(game, "Game data needed"));
  EXPECT_EQ(game.TimesLogged("External storage is not available!"), 1);
  // With the storage back, the tap finds the file delivered earlier, so the gate passes without a
  // fetch.
  store->mounted = true;
  Tap(game, "Download");
  ExpectToPassOnce();
  EXPECT_FALSE(store->fetching);
}

TEST_F(UpdateGateJourney, AnUpdateIsDownloadedAndInstalled) {
  store->answer.info.updateAvailable = true;
  // A progress of 0.374 is shown as 37%. The window reads it from the shared request, and setting
  // done on the same object later brings up the install button.
  store->update->downloadProgress = 0.374f;
  LaunchFromTheStore();
  Tap(game, "Update");
  EXPECT_TRUE(Shows(game, "37%"));
  Screenshot(game, "update_window.png");
  store->update->done = true;
  Tap(game, "Install");
  EXPECT_TRUE(store->installed);
  EXPECT_TRUE(app().QuitRequested());
}

TEST_F(UpdateGateJourney, DecliningLeadsToTheMissingExpansionFile) {
  store->answer.info.updateAvailable = true;
  LaunchFromTheStore();
  Tap(game, "Later");
  // The player has not allowed storage access yet, so this tap must not start a fetch. The same
  // button works on the second tap, after permission is given.
  Tap(game, "Download");
  EXPECT_FALSE(store->fetching);
  Screenshot(game, "expansion_window.png");

  store->playerAllows = true;
  Tap(game, "Download");
  game.Run(2);
  EXPECT_TRUE(store->fetching);
  // The fetch has begun but no file is there, so the gate still holds its scene. Once the file
  // appears it goes on without another tap.
  EXPECT_EQ(Scenes::ActiveName(), "Chat");
  DeliverFile();
  ExpectToPassOnce();
}

}  // namespace
}  // namespace zv
