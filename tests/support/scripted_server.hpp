#pragma once

#include <condition_variable>
#include <map>
#include <mutex>

#include "server/http_listener.hpp"
#include "support/test_game.hpp"

namespace zv {

/// What the API's replies begin with.
inline const std::string kMark = "\xEF\xBB\xBF";

/// A real HTTP server on loopback that answers "/server/<type>" as a test tells it, and notes what it heard.
class ScriptedServer {
 public:
  ScriptedServer();
  ~ScriptedServer();

  std::string Url() const;
  /// Makes this the only region of the game.
  void Serve(TestGame& game) const;

  /// The reply to one request type from now on; the type "" stands for all others, and begins as "ok".
  void Answer(const std::string& type, std::string body, int status = HttpAnswer::kOk);
  /// While silent, requests are heard but their replies wait.
  void SetSilent(bool silent);
  /// The field "s" of each request of that type so far.
  std::vector<std::string> Heard(const std::string& type) const;

 private:
  HttpAnswer Reply(const HttpCall& call);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool silent_ = false;
  std::map<std::string, HttpAnswer> answers_;
  std::map<std::string, std::vector<std::string>> heard_;
  int port_ = 0;
  HttpListener listener_;
};

/// Posts a body to a server's API from outside any game, and gives the reply without its mark.
std::string CallApi(const std::string& serverUrl, const std::string& type, const std::string& body);
/// The same as the guest of a device; `more` adds members, and a record in "data" travels as text.
std::string CallApiAs(const std::string& serverUrl, const std::string& device, const std::string& type,
                      const Value::Map& more = {});

}  // namespace zv
