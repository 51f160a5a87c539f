/*
 * Answers HTTP requests from a table that the test fills, and offers two client calls for talking
 * to a server without a game. Requests are handled in Reply, which shares the answers, the notes
 * and the silent flag with the test under one mutex. Each request is noted before its reply may
 * wait, so a test can see that it was heard while the server is still silent.
 */
#include "support/scripted_server.hpp"

#include "backend/http/http_client.hpp"
#include "engine/web/web_request.hpp"

namespace zv {

ScriptedServer::ScriptedServer() {
  constexpr std::size_t kMaxBodyBytes = 1 << 20;
  // This fallback has to be in place before listening starts, because Reply looks it up for each
  // type without an answer of its own.
  Answer("", kMark + "ok");
  const auto route = [this](const HttpCall& call) { return Reply(call); };
  listener_.Get("/server/(.+)", route);
  listener_.Post("/server/(.+)", kMaxBodyBytes, route);
  // Port 0 lets the system pick a free one, so servers that run side by side don't collide.
  port_ = listener_.Listen("127.0.0.1", 0);
}

ScriptedServer::~ScriptedServer() {
  // Releases the replies that still wait, as their handlers could not return otherwise. The
  // listener is the last member and so is destroyed first, while the mutex and maps its handlers
  // use still exist.
  SetSilent(false);
}

std::string ScriptedServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void ScriptedServer::Serve(TestGame& game) const {
  game.Enter();
  hnet_Main::UseOnlyServer(Url());
}

void ScriptedServer::Answer(const std::string& type, std::string body, int status) {
  const std::scoped_lock lock(mutex_);
  answers_[type] = {std::move(body), status};
}

void ScriptedServer::SetSilent(bool silent) {
  const std::scoped_lock lock(mutex_);
  silent_ = silent;
  released_.notify_all();
}

std::vector<std::string> ScriptedServer::Heard(const std::string& type) const {
  const std::scoped_lock lock(mutex_);
  return heard_.contains(type) ? heard_.at(type) : std::vector<std::string>{};
}

HttpAnswer ScriptedServer::Reply(const HttpCall& call) {
  std::unique_lock lock(mutex_);
  heard_[call.captured].push_back(call.FormValue("s").value_or(""));
  // Waiting gives up the mutex, so the test can still call Heard, Answer or SetSilent. The answer
  // is looked up afterwards, so one that was set during the silence counts.
  released_.wait(lock, [this] { return !silent_; });
  return answers_.at(answers_.contains(call.captured) ? call.captured : "");
}

std::string CallApi(const std::string& serverUrl, const std::string& type, const std::string& body) {
  WebRequest request{.url = serverUrl + "/server/" + type};
  request.SetMultipartForm({{"s", body}});
  const std::string reply = FetchBlocking(request).body;
  return reply.starts_with(kMark) ? reply.substr(kMark.size()) : reply;
}

std::string CallApiAs(const std::string& serverUrl, const std::string& device, const std::string& type,
                      const Value::Map& more) {
  Value body = Value::Map{{"Version", "1.0"}, {"socialType", "none"}, {"socialID", ""}, {"deviceID", device}};
  for (const auto& [key, value] : more) body.Set(key, value.IsMap() ? Value(WriteJson(value)) : value);
  return CallApi(serverUrl, type, WriteJson(body));
}

}  // namespace zv
