#pragma once

#include "app/game.hpp"

namespace zv {

class App;

/// Hands the App its sign-in, push and remote configuration, and what lower layers ask of the online
/// services.
void ProvideOnlineServices(App& app);
/// Points the game at its server, after starting one inside this process when no other is named.
void ConnectToServer(const GameOptions& options);

}  // namespace zv
