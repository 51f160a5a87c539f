#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

/// A request as a route sees it.
struct HttpCall {
  std::string captured{};  ///< What the first group of the route's pattern matched.
  std::string contentType{};
  std::string body{};

  /// The value of a field of a multipart or URL-encoded form.
  std::optional<std::string> FormValue(std::string_view name) const;
};

/// What a route sends back.
struct HttpAnswer {
  static constexpr int kOk = 200;
  static constexpr int kNotFound = 404;
  static constexpr int kServerFault = 500;

  std::string body{};
  int status = kOk;
  std::string contentType = "text/plain; charset=utf-8";

  /// The reply that clients know as a failure.
  static HttpAnswer Refusal(std::string_view reason, int status = kOk);
};

/// Serves routes over HTTP on a few threads. A route that throws DataError refuses its request.
class HttpListener {
 public:
  using Route = std::function<HttpAnswer(const HttpCall&)>;

  HttpListener();
  ~HttpListener();

  // A pattern is a regular expression for the whole path. Add every route before listening.
  void Get(const std::string& pattern, Route route);
  void Post(const std::string& pattern, std::size_t maxBodyBytes, Route route);

  /// Returns the port, which is any free one when asked for 0. Throws when it can't be had.
  int Listen(const std::string& host, int port);

 private:
  struct Internals;
  std::unique_ptr<Internals> internals_;
};

}  // namespace zv
