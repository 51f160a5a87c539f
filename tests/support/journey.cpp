#include "support/journey.hpp"

#include "foundation/ui/pop_ups.hpp"

namespace zv {
namespace {

bool Expect(bool done, std::string_view failure) {
  if (!done) ADD_FAILURE() << failure;
  return done;
}

}  // namespace

bool LaunchToGreeting(TestGame& game, const GameOptions& options) {
  game.AllowError("no record of this player");  // The server says so to every new player.
  game.Launch(options);
  if (!Expect(game.RunUntilScene("Menu"), "The launch never reached the menu")) return false;
  game.Step(3);
  return true;
}

bool LaunchToMenu(TestGame& game, const GameOptions& options) {
  return LaunchToGreeting(game, options) && ClosePopUps(game);
}

bool ClosePopUps(TestGame& game) {
  constexpr int kMostPresses = 300;
  game.Enter();
  for (int i = 0; i < kMostPresses && Scenes::FindFirst<InfoPopUP>(); ++i) Press(game, Key::escape);
  return Expect(!Scenes::FindFirst<InfoPopUP>(), "A pop-up can't be closed");
}

}  // namespace zv
