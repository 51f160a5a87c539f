#include "support/flaky_server.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/files.hpp"

namespace zv {
namespace {

/// A socket that holds that loopback port, so that no other test's server takes it. A stream socket that
/// doesn't listen refuses connections; one that listens takes them and never answers.
int HoldingSocket(int type, int port, bool listens) {
  const int handle = socket(AF_INET, type | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const bool bound = bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (!bound || (listens && listen(handle, SOMAXCONN) != 0)) {
    close(handle);
    throw std::runtime_error(fmt::format("Port {} can't be held", port));
  }
  return handle;
}

}  // namespace

FlakyServer::FlakyServer(TestGame& game)
    : config_{.dataDir = game.DataDir() / "server",
              .contentDir = PackagedContentDir(),
              // The game outlives its server, and so does its clock.
              .clock = std::shared_ptr<Clock>(std::shared_ptr<Clock>(), &game.DeviceClock())} {
  config_.port = server_.emplace(config_).Port();
}

FlakyServer::~FlakyServer() {
  CloseSockets();
}

std::string FlakyServer::Url() const {
  return fmt::format("http://{}:{}", config_.host, config_.port);
}

void FlakyServer::SetLine(ServerLine line) {
  if (line == line_) return;
  server_.reset();
  CloseSockets();
  line_ = line;
  if (line == ServerLine::up) return static_cast<void>(server_.emplace(config_));
  // Datagrams are never read either way, as where nothing listens at all.
  sockets_ = {HoldingSocket(SOCK_STREAM, config_.port, line == ServerLine::silent),
              HoldingSocket(SOCK_DGRAM, config_.port, false)};
}

void AllowLostConnection(TestGame& game) {
  for (const char* error : {
           "Couldn't connect to server",
           "Failure when receiving data from the peer",
           "Empty reply from server",
           "Server returned nothing (no headers, no data)",
           "Recv failure: Connection reset by peer",
           "Request timeout",
           "isDone Waiting For Request ",
           "<lb_Main> [GetBoardResponse] Result is null.",
           "<lb_Main> [GetUserScoreResponse] Result is null.",
           "<lb_Main> [GetUserAllScoresResponse] Result is null.",
           "<lb_Main> [SendScoreResponse] Result is null.",
           "<rms_SelfStorage> [ResponseData] Response is null",
           "<ServerTimePinger> [GetTimeResponse] No reply",
           "<MultiplierMainManager> [CheckLeave] Waiting is too long. Join as offline.",
           "<SPM_NetworkManager>[LoadProgressInfo] emty response!",
           "<SPM_NetworkManager>[SaveProgressInfo] emty response",
           "<SPM_NetworkManager>[ReplaceChalenge] emty response",
       }) {
    game.AllowError(error);
  }
}

void FlakyServer::CloseSockets() {
  for (const int handle : sockets_) close(handle);
  sockets_.clear();
}

}  // namespace zv
