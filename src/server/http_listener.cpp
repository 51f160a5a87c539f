/*
 * Runs routes on top of cpp-httplib. A request first passes KeepBodyRaw, which moves its content
 * type to another header; then the handler made by Get or Post collects the body, Run calls the
 * route and turns exceptions into answers, and Send fills in the response. Form bodies reach a
 * route raw, and it takes them apart through FormValue. Routes run on several threads at once, so
 * they must guard what they share.
 */
#include "server/http_listener.hpp"

#include <fmt/format.h>
#include <httplib.h>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/value.hpp"

namespace zv {
namespace {

constexpr int kThreads = 6;
// How long a new connection may stay silent before its thread is given up.
constexpr int kFirstByteSeconds = 2;
/// An oversized body is read and dropped up to this size, so that its sender can hear the refusal.
constexpr std::size_t kMaxDrainedBytes = 64 << 20;
constexpr const char* kFormTypeHeader = "X-Form-Type";

std::optional<std::string> MultipartValue(std::string_view body, const std::string& boundary,
                                          std::string_view name) {
  // The line break before a boundary belongs to the boundary and not to the value. The first
  // boundary may have none before it, so the search for it leaves those two characters off.
  const std::string delimiter = "\r\n--" + boundary;
  // The "; " in front keeps this from matching the end of filename="...".
  const std::string wanted = fmt::format("; name=\"{}\"", name);
  std::size_t at = body.find(delimiter.substr(2));
  while (at != std::string_view::npos) {
    const std::size_t end = body.find(delimiter, at + 1);
    // The closing boundary starts like the others and so ends the last section. A body cut off
    // before it gives no value for that section.
    if (end == std::string_view::npos) break;
    const std::string_view section = body.substr(at, end - at);
    const std::size_t gap = section.find("\r\n\r\n");
    // Only the headers are searched, so a value that contains the same words can't match.
    if (gap != std::string_view::npos && Contains(section.substr(0, gap), wanted)) {
      return std::string(section.substr(gap + 4));
    }
    at = end;
  }
  return std::nullopt;
}

void Send(HttpAnswer answer, httplib::Response& response) {
  response.status = answer.status;
  response.body = std::move(answer.body);
  response.set_header("Content-Type", answer.contentType);
}

// A DataError becomes a refusal with status 200, which clients tell by its text; anything else
// becomes a server fault. Nothing may escape from here into the library.
HttpAnswer Run(const HttpListener::Route& route, const httplib::Request& request, std::string body) {
  try {
    // Match 0 is the whole path, so a pattern without a group has just one match.
    const std::string captured = request.matches.size() > 1 ? request.matches.str(1) : "";
    return route({captured, request.get_header_value(kFormTypeHeader), std::move(body)});
  } catch (const DataError& error) {
    return HttpAnswer::Refusal(error.what());
  } catch (...) {
    // With a failing status: a mere refusal would tell a game that the server has no record of its player.
    Log::CurrentException("Server");
    return HttpAnswer::Refusal("the server failed", HttpAnswer::kServerFault);
  }
}

/// Hides the content type from the library, whose form reader rejects the bare first section of a log upload.
httplib::Server::HandlerResponse KeepBodyRaw(const httplib::Request& request, httplib::Response&) {
  auto& headers = const_cast<httplib::Request&>(request).headers;
  const std::string type = request.get_header_value("Content-Type");
  headers.erase("Content-Type");
  // Drops a header of this name that the client sent, so that routes see only the real content
  // type.
  headers.erase(kFormTypeHeader);
  headers.emplace(kFormTypeHeader, type);
  return httplib::Server::HandlerResponse::Unhandled;
}

/// The library's own options would let a second server share the port and take half of its requests.
void AllowQuickRestart(socket_t socket) {
  // This option lets a new server take the port while closed connections of the last one still
  // linger.
  const int on = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
}

}  // namespace

std::optional<std::string> HttpCall::FormValue(std::string_view name) const {
  constexpr std::string_view kBoundary = "boundary=";
  if (const std::size_t at = contentType.find(kBoundary); at != std::string::npos) {
    // From boundary="abc"; charset=x this leaves "abc" with its quotes, which are removed next.
    const std::string boundary = Split(contentType.substr(at + kBoundary.size()), ';').front();
    return MultipartValue(body, ReplaceAll(boundary, "\"", ""), name);
  }
  for (const std::string& pair : Split(body, '&')) {
    // The = is part of the comparison, so "a" doesn't match "ab=1". The name is compared
    // undecoded.
    if (pair.starts_with(fmt::format("{}=", name))) {
      // The last argument turns + into a space.
      return httplib::detail::decode_url(pair.substr(name.size() + 1), true);
    }
  }
  return std::nullopt;
}

HttpAnswer HttpAnswer::Refusal(std::string_view reason, int status) {
  return {fmt::format("error code: {}", reason), status};
}

// ended is set once the serving thread has left the library's loop. The destructor waits for the
// server to run or to have ended, so a loop that fails at once doesn't keep it waiting forever.
struct HttpListener::Internals {
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> ended = false;
};

HttpListener::HttpListener() : internals_(std::make_unique<Internals>()) {
  httplib::Server& server = internals_->server;
  // The library takes ownership of the pool.
  server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  // An idle connection would hold a thread, and delay the server's end.
  server.set_keep_alive_max_count(1);
  server.set_keep_alive_timeout(kFirstByteSeconds);
  server.set_tcp_nodelay(true);
  // Set to the drain limit and not to a route's own, so that Post gets to answer for sizes in
  // between.
  server.set_payload_max_length(kMaxDrainedBytes);
  server.set_socket_options(AllowQuickRestart);
  server.set_pre_routing_handler(KeepBodyRaw);
  server.set_error_handler(httplib::Server::Handler([](const httplib::Request&, httplib::Response& response) {
    // The library also calls this for failing answers that a route gave, so one that has a body is
    // left alone.
    if (response.body.empty()) Send(HttpAnswer::Refusal("no such request", response.status), response);
  }));
}

HttpListener::~HttpListener() {
  // Without a successful Listen there is no thread to stop.
  if (!internals_->thread.joinable()) return;
  // A stop is lost on a server that has not begun to run.
  while (!internals_->server.is_running() && !internals_->ended) std::this_thread::yield();
  internals_->server.stop();
  internals_->thread.join();
}

void HttpListener::Get(const std::string& pattern, Route route) {
  internals_->server.Get(pattern, [route](const httplib::Request& request, httplib::Response& response) {
    Send(Run(route, request, {}), response);
  });
}

void HttpListener::Post(const std::string& pattern, std::size_t maxBodyBytes, Route route) {
  const auto handler = [route, maxBodyBytes](const httplib::Request& request, httplib::Response& response,
                                             const httplib::ContentReader& read) {
    std::string body;
    std::size_t received = 0;
    // Counts everything but keeps only what fits. With a limit of 100 and two blocks of 80, the
    // second is dropped and the total of 160 leads to the refusal below. Returning false ends the
    // reading.
    const bool complete = read([&](const char* data, std::size_t size) {
      received += size;
      if (received <= maxBodyBytes) body.append(data, size);
      return received <= kMaxDrainedBytes;
    });
    // Asked first, because a body beyond the drain limit is incomplete as well and should be
    // refused for its size.
    if (received > maxBodyBytes) return Send(HttpAnswer::Refusal("the request is too large"), response);
    if (!complete) return Send(HttpAnswer::Refusal("the request can't be read"), response);
    Send(Run(route, request, std::move(body)), response);
  };
  internals_->server.Post(pattern, handler);
}

int HttpListener::Listen(const std::string& host, int port) {
  httplib::Server& server = internals_->server;
  // Binding happens on the caller's thread, so a port that is taken shows up as an exception here
  // and not in the background.
  const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound < 0) throw std::runtime_error(fmt::format("Can't listen on {}:{}", host, port));
  internals_->thread = std::thread([this] {
    internals_->server.listen_after_bind();
    internals_->ended = true;
  });
  return bound;
}

}  // namespace zv
