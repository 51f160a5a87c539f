/*
 * Turns the command line into a ServerConfig and keeps a Server alive until SIGINT or SIGTERM
 * arrives. The signals are blocked before the server is built, and leaving the function that waits
 * for them destroys it. Errors end up in Run, which prints them and picks the exit code.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "server/server.hpp"

namespace zv {
namespace {

constexpr int kBadOption = 2;
constexpr int kMaxPort = 65535;

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset. Without HOME the folder lies under the current one.
  const std::string base = xdg && *xdg ? xdg : fmt::format("{}/.local/share", home ? home : ".");
  return base + "/zuvrel-server";
}

void ReadAddress(const std::string& address, ServerConfig& config) {
  // The last colon divides, so "::1:8080" gives host "::1" and port 8080.
  const std::size_t colon = address.rfind(':');
  const auto port = colon == std::string::npos ? std::nullopt : ParseInt(address.substr(colon + 1));
  // An address without a colon has no port and fails here too. Port 0 is allowed and asks for any
  // free one.
  if (colon == 0 || !port || *port < 0 || *port > kMaxPort) {
    throw CLI::ValidationError("--listen", "expected HOST:PORT, got " + address);
  }
  config.host = address.substr(0, colon);
  config.port = *port;
}

void ServeUntilSignalled(const ServerConfig& config) {
  // Blocked before any thread starts, so that only the wait below hears them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // New threads inherit this mask. Without it a signal could end the process before the server's
  // destructor has run.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  const Server server(config);
  Log::Info(fmt::format("Listening on {} with data in {}", server.Url(), config.dataDir.string()));
  int received = 0;
  sigwait(&signals, &received);
}

int Run(int argc, char** argv) {
  std::string dataDir = DefaultDataDir();
  ServerConfig config;
  // The default host comes from the config, so the help text shows the address that is really
  // used.
  std::string address = fmt::format("{}:{}", config.host, ServerConfig::kDefaultPort);
  CLI::App options("The services that ZU VREL talks to. They ask for no login.", "zuvrel-server");
  options.add_option("--data-dir", dataDir, "Where players, results and uploaded logs are kept")
      ->type_name("DIR")
      ->capture_default_str();
  options.add_option("--listen", address, "HTTP on TCP and rooms on UDP")
      ->type_name("HOST:PORT")
      ->capture_default_str();
  try {
    options.parse(argc, argv);
    // Its ValidationError is a kind of ParseError, so a bad address ends like any other bad
    // option, with code 2.
    ReadAddress(address, config);
    config.dataDir = dataDir;
    config.contentDir = PackagedContentDir();
    ServeUntilSignalled(config);
    return EXIT_SUCCESS;
  } catch (const CLI::Success& request) {
    // CLI11 throws Success for --help, and exit prints the text and returns 0. Success is itself a
    // ParseError, so it has to be caught first.
    return options.exit(request);
  } catch (const CLI::ParseError& error) {
    fmt::print(stderr, "zuvrel-server: {}\n", error.what());
    return kBadOption;
  } catch (const std::exception& error) {
    fmt::print(stderr, "zuvrel-server: {}\n", error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace
}  // namespace zv

int main(int argc, char** argv) {
  return zv::Run(argc, argv);
}
