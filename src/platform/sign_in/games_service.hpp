#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zv {

/// A player as the games service knows them.
struct GamesPlayer {
  std::string id;
  std::string displayName;
};

/// How a call to the games service ended.
struct GamesResult {
  std::string status = "SUCCESS";
  std::string message{};                ///< Why it failed.
  std::optional<GamesPlayer> player{};  ///< Null after a failure.
};

/// The platform's sign-in. Callbacks come on the main thread.
class GamesService {
 public:
  using Callback = std::function<void(const GamesResult&)>;

  virtual ~GamesService() = default;
  virtual bool HasLastSignedInAccount() = 0;
  virtual void SilentSignIn(Callback done) = 0;
  virtual void SignIn(Callback done) = 0;
  virtual void GetCurrentPlayer(Callback done) = 0;
  virtual void SignOut(std::function<void()> done) = 0;
};

/// Signs in to a local account, "account.json" in the data folder, which the first sign-in makes.
/// A copy of that file is the same player on another machine.
std::shared_ptr<GamesService> MakeLocalAccountService();

}  // namespace zv
