/*
 * Drives the shipped game through its own screens, from a first launch to a runner in an online
 * room. Each move is a chain of taps, typing and waits joined by `&&`, so the first one that fails
 * ends the move and its result is false. `OpenOnline` begins the online moves and `AwaitSpawn`
 * ends them.
 */
#include "support/party.hpp"

#include "backend/social/social_api.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "platform/realtime/realtime.hpp"
#include "progression/maps/map_catalogue.hpp"

namespace zv {
namespace {

// The game is entered before the map list is read, since `MapsList::Maps()` isn't told which game
// is meant.
bool TapFirstMap(TestGame& game) {
  game.Enter();
  return Tap(game, MapsList::Maps().front()->displayName());
}

}  // namespace

bool Party::Await(TestGame& game, std::string_view what, const std::function<bool()>& condition,
                  double seconds) {
  const bool holds = RunUntil(game, condition, seconds);
  if (!holds) ADD_FAILURE() << "Waited in vain for " << what;
  return holds;
}

TestGame& Party::AddPlayer(const std::string& name, LineQuality quality) {
  TestGame& game = AddNewcomer(name, quality);
  PassOverTutorial(game);
  return game;
}

TestGame& Party::AddNewcomer(const std::string& name, LineQuality quality) {
  TestGame& game = AddGame(quality);
  // Has to be allowed before the launch, in which a fresh install can report it.
  game.AllowError("no record of this player");
  game.Launch();
  Await(game, "the menu", [] { return Scenes::IsLoaded("Menu"); });
  Step(3);
  ClosePopUps(game);
  SocialApiMain::EditLocalUserName(name);
  return game;
}

bool Party::OpenOnline(TestGame& game, std::string_view button) {
  if (!Tap(game, button) || !Await(game, "the lobby", Realtime::InLobby)) return false;
  Step(3);
  // Steps concern the whole network, so this game is made the current one again afterwards.
  game.Enter();
  return true;
}

bool Party::AwaitSpawn(TestGame& game) {
  const auto spawned = [] { return GameManager::PlayerLocal() || GameManager::SpectatorLocal(); };
  if (!Await(game, "a runner or spectator", spawned)) return false;
  Step(5);
  game.Enter();
  return true;
}

bool Party::PlayOnline(TestGame& game) {
  return OpenOnline(game, "OnlineButton") && TapFirstMap(game) && Tap(game, "ZU VREL") && AwaitSpawn(game);
}

bool Party::CreateRace(TestGame& game, const std::string& room, const std::string& password) {
  return OpenOnline(game, "RaceButton") && Tap(game, "CreateRoomButton") && TapFirstMap(game) &&
         Type(game, "RoomName", room) && Type(game, "Password", password) && Tap(game, "Create Room") &&
         AwaitSpawn(game);
}

bool Party::JoinRace(TestGame& game, const std::string& room) {
  // The tile can be tapped only once word of the room has come over the network, hence the wait.
  return OpenOnline(game, "RaceButton") &&
         Await(game, "the room's tile", [&] { return static_cast<bool>(Shows(game, room)); }) &&
         Tap(game, room) && Tap(game, "Join Room") && AwaitSpawn(game);
}

}  // namespace zv
