/*
 * Keeps a player's identity in one JSON file and answers sign-in calls from it. SilentSignIn and
 * SignIn both go through Open, which runs the given reader in the background and then sets
 * player_; they differ in that only SignIn may make the file. GetCurrentPlayer answers from
 * player_ at once, without reading the file.
 */
#include <fmt/format.h>

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/files.hpp"
#include "platform/device/device.hpp"
#include "platform/sign_in/games_service.hpp"

namespace zv {

ZV_DESCRIBE(GamesPlayer) {
  ZV_FIELDS(id, displayName);
}

namespace {

constexpr std::size_t kNameDigits = 5;

GamesResult Failure(std::string status, std::string message) {
  return {std::move(status), std::move(message)};
}

GamesResult ReadAccount(const std::filesystem::path& file) {
  const auto text = ReadTextFile(file);
  if (!text) return Failure("SIGN_IN_REQUIRED", "There is no local account");
  try {
    const auto player = FromValue<GamesPlayer>(ParseJson(*text));
    // Thrown here so that the handler below turns it into INVALID_ACCOUNT, just like broken JSON.
    if (player.id.empty()) throw DataError("it has no id");
    return {.player = player};
  } catch (const DataError& error) {
    return Failure("INVALID_ACCOUNT", fmt::format("Can't read {}: {}", file.string(), error.what()));
  }
}

/// An account that can't be read is left alone: it may be the only key to a saved game.
GamesResult ReadOrMakeAccount(const std::filesystem::path& file) {
  std::error_code unknown;
  if (std::filesystem::exists(file, unknown)) return ReadAccount(file);
  // The name takes its five characters from a second identifier, so it shows no part of the id.
  const GamesPlayer player{RandomIdentifier(), "Player#" + RandomIdentifier().substr(0, kNameDigits)};
  if (!WriteFile(file, WriteJson(ToValue(player)))) return Failure("ERROR", "Can't write " + file.string());
  return {.player = player};
}

/// The games service of a desktop.
class LocalAccountService final : public GamesService {
 public:
  bool HasLastSignedInAccount() override {
    std::error_code unknown;
    return std::filesystem::exists(File(), unknown);
  }
  void SilentSignIn(Callback done) override { Open(ReadAccount, std::move(done)); }
  void SignIn(Callback done) override { Open(ReadOrMakeAccount, std::move(done)); }
  void GetCurrentPlayer(Callback done) override {
    done(player_ ? GamesResult{.player = player_} : Failure("SIGN_IN_REQUIRED", "Nobody is signed in"));
  }
  // The file stays, so a later sign-in brings back the same player.
  void SignOut(std::function<void()> done) override {
    player_.reset();
    done();
  }

 private:
  static std::filesystem::path File() { return app().Config().dataDir / "account.json"; }

  void Open(GamesResult (*read)(const std::filesystem::path&), Callback done) {
    const auto result = std::make_shared<GamesResult>();
    app().RunInBackground([result, read, file = File()] { *result = read(file); },
                          [this, result, done = std::move(done)] {
                            // A failure carries no player, so a failed sign-in also clears whoever
                            // was signed in. This is set before done runs, so that the callback
                            // can already ask GetCurrentPlayer.
                            player_ = result->player;
                            done(*result);
                          });
  }

  std::optional<GamesPlayer> player_;
};

}  // namespace

std::shared_ptr<GamesService> MakeLocalAccountService() {
  return std::make_shared<LocalAccountService>();
}

}  // namespace zv
