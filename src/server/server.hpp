#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clock.hpp"

namespace zv {

/// What a server is handed.
struct ServerConfig {
  static constexpr int kDefaultPort = 7480;

  std::filesystem::path dataDir{};
  std::filesystem::path contentDir{};  ///< The cooked content: default settings, the season and bundles.
  std::string host = "127.0.0.1";
  int port = 0;  ///< Any free one at 0.
  std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

/// The services that the game talks to, running on threads of their own for as long as this lives.
class Server {
 public:
  /// Listens before it returns. Throws std::runtime_error when the address or the data folder can't be used.
  explicit Server(ServerConfig config);
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  ~Server();

  int Port() const;
  /// "http://127.0.0.1:7480".
  std::string Url() const;

 private:
  struct Services;
  std::unique_ptr<Services> services_;
};

}  // namespace zv
