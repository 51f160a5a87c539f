#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// HTTP and HTTPS, off the main thread:
//
//   WebTransfer transfer(WebRequest{.url = address, .timeOut = 5});
//   while (!transfer.Done()) co_await NextFrame();
//   if (transfer.Reply().Ok()) Use(transfer.Reply().body);
namespace zv {

/// One field of a form. With a file name it is sent as a file.
struct FormField {
  std::string name{};
  std::string value{};
  std::string fileName{};
  std::string contentType{};
};

/// What to ask for: a POST when it has a body, otherwise a GET.
struct WebRequest {
  std::string url{};
  double timeOut = 0;  ///< Seconds of unscaled game time for the whole exchange; none at 0.
  std::size_t maxReplyBytes = 16 << 20;
  std::optional<std::string> body{};
  std::vector<std::pair<std::string, std::string>> headers{};

  /// False, and nothing is set, when the name or value can't go into a header.
  bool SetHeader(std::string_view name, std::string_view value);
  /// Makes the body a URL-encoded form.
  void SetForm(const std::vector<FormField>& fields);
  /// Makes the body multipart form data.
  void SetMultipartForm(const std::vector<FormField>& fields);
};

/// How an exchange ended.
struct WebReply {
  enum class Outcome { ok, httpError, networkError, timedOut, aborted };

  Outcome outcome = Outcome::networkError;
  int status = 0;
  std::string body;
  std::string error;  ///< Empty when all went well.

  bool Ok() const { return outcome == Outcome::ok; }
};

/// A request under way. Its end shows from the `replies` phase on. Dropping it aborts the request.
class WebTransfer {
 public:
  explicit WebTransfer(WebRequest request);
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;
  ~WebTransfer();

  bool Done() const;
  /// The share of the reply that has arrived, from 0 to 1.
  float Progress() const;
  /// Meaningful once done; the body may be moved out.
  WebReply& Reply();
  /// Ends it at once as aborted, unless it is done.
  void Abort();

  /// For how many real seconds a transfer that hears nothing still counts as background work of the App.
  /// Shorten it where game time is stepped and a server is known to stay silent.
  static void SetPatience(double seconds);

  struct Job;

 private:
  std::shared_ptr<Job> job_;
};

/// Runs the exchange on the calling thread, which must not be the main one; `timeOut` is real time here.
/// It ends early once `cancel` is set.
WebReply FetchBlocking(const WebRequest& request, const std::atomic<bool>* cancel = nullptr);

}  // namespace zv
