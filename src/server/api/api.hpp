#pragma once

#include <mutex>

#include "server/http_listener.hpp"
#include "server/server.hpp"

namespace SQLite {
class Database;
}

namespace zv {

/// The game's HTTP API, over "server.db" in the data folder. Any thread may call it.
class Api {
 public:
  explicit Api(const ServerConfig& config);
  ~Api();

  HttpAnswer Time() const;
  /// Answers the request type that the call captured. A request is carried out whole or not at all.
  HttpAnswer Answer(const HttpCall& call);

 private:
  const ServerConfig& config_;
  std::mutex mutex_;
  std::unique_ptr<SQLite::Database> database_;
};

}  // namespace zv
