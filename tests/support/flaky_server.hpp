#pragma once

#include "server/server.hpp"
#include "support/test_game.hpp"

namespace zv {

/// How the game's server behaves towards the game.
enum class ServerLine {
  up,
  refusing,  ///< Connections are refused at once.
  silent,    ///< Connections are taken, and nothing ever answers.
};

/// The game's own server on one loopback port, which a test takes down, silences and brings back. Rooms
/// and the API share that number, so both come and go together; while it is down the port stays held, so
/// that no other test's server answers there.
class FlakyServer {
 public:
  /// Up, with its data in "server" in the game's folder, as the game's own would be, and on the game's clock.
  explicit FlakyServer(TestGame& game);
  FlakyServer(const FlakyServer&) = delete;
  ~FlakyServer();

  std::string Url() const;
  ServerLine Line() const { return line_; }
  void SetLine(ServerLine line);

 private:
  void CloseSockets();

  ServerConfig config_;
  std::optional<Server> server_;
  ServerLine line_ = ServerLine::up;
  std::vector<int> sockets_;
};

/// Lets the game log what it does while its server can't be reached: a failed request in the words of the
/// HTTP layer (alone, where the versions of the bundles can't be fetched), and what each caller says of the
/// missing reply.
void AllowLostConnection(TestGame& game);

}  // namespace zv
