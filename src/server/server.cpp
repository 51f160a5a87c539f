/*
 * Binds the HTTP routes and the room relay into one bundle that is built whole or not at all. Each
 * route hands its call to the API, table store, web pages or file host. The listener takes its
 * port first, and the relay then starts on the same number, so one port serves both.
 */
#include "server/server.hpp"

#include <fmt/format.h>

#include "server/api/api.hpp"
#include "server/files/file_host.hpp"
#include "server/files/table_store.hpp"
#include "server/files/web_pages.hpp"
#include "server/http_listener.hpp"
#include "server/rooms/relay.hpp"

namespace zv {
namespace {

constexpr std::size_t kMaxApiBytes = 2 << 20;
constexpr std::size_t kMaxLogBytes = 16 << 20;
constexpr int kPortAttempts = 5;

}  // namespace

/// The listener comes last, so that it stops before what its routes use is gone.
struct Server::Services {
  explicit Services(ServerConfig settings) : config(std::move(settings)), api(config), files(config) {
    http.Get("/server/GetTime", [this](const HttpCall&) { return api.Time(); });
    http.Post(R"(/server/(\w+))", kMaxApiBytes, [this](const HttpCall& call) { return api.Answer(call); });
    http.Post("/server/content_data/saver", kMaxApiBytes,
              [this](const HttpCall& call) { return tables.TakeChunk(call); });
    http.Get("/server/content_data/geter(?:/(.+))?",
             [this](const HttpCall& call) { return tables.Table(call.captured); });
    http.Get(R"(/ZuVrel/(\w+)\.htm)", [](const HttpCall& call) { return WebPage(call.captured); });
    http.Get("/bundles/(.+)", [this](const HttpCall& call) { return files.Bundle(call.captured); });
    http.Post(R"(/logcats/index\.php)", kMaxLogBytes,
              [this](const HttpCall& call) { return files.TakeLog(call); });
    // Writes the port that was really taken over a 0, since the relay, Port() and Url() all read
    // it from here.
    config.port = http.Listen(config.host, config.port);
    rooms.emplace(config.host, config.port, config.clock).Start();
  }

  ServerConfig config;
  Api api;
  FileHost files;
  // Members are built in the order they are declared, so `config` must stay above those that take
  // it.
  TableStore tables{config.dataDir};
  std::optional<Relay> rooms;
  HttpListener http;
};

Server::Server(ServerConfig config) {
  // A number that the system finds free for TCP may be taken for UDP.
  for (int attempt = 1; !services_; ++attempt) {
    try {
      // Each attempt gets a copy, so `config.port` here stays 0 after a failure and the next
      // attempt asks for a fresh number.
      services_ = std::make_unique<Services>(config);
    } catch (const std::runtime_error&) {
      if (config.port != 0 || attempt == kPortAttempts) throw;
    }
  }
}

Server::~Server() = default;

int Server::Port() const {
  return services_->config.port;
}

std::string Server::Url() const {
  return fmt::format("http://{}:{}", services_->config.host, Port());
}

}  // namespace zv
