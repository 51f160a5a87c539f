/*
 * Fetches a text from a URL or posts one to it in pieces, without blocking the caller. Both
 * SendRequest overloads hand the blocking web calls to RunInBackground, and a second function then
 * passes the outcome to the caller's response. The two functions share the result through a shared
 * pointer. For a post, SendingGroup cuts the text and PostChunks sends the pieces one after
 * another.
 */
#include "foundation/editor/table_exchange.hpp"

#include <fmt/core.h>

#include "engine/core/app.hpp"
#include "engine/core/text.hpp"
#include "engine/web/web_request.hpp"

namespace zv {
namespace {

constexpr double kTimeOutSeconds = 30;

// Only an HTTP error is named by its status; other failures give the reply's own error text. A
// status outside the table is given as its number, so 404 reads "NotFound" and 418 reads "418".
std::string FailureName(const WebReply& reply) {
  constexpr std::pair<int, const char*> kNames[] = {{400, "BadRequest"},       {401, "Unauthorized"},
                                                    {403, "Forbidden"},        {404, "NotFound"},
                                                    {405, "MethodNotAllowed"}, {408, "RequestTimeout"},
                                                    {409, "Conflict"},         {413, "RequestEntityTooLarge"},
                                                    {429, "TooManyRequests"},  {500, "InternalServerError"},
                                                    {502, "BadGateway"},       {503, "ServiceUnavailable"},
                                                    {504, "GatewayTimeout"}};
  if (reply.outcome != WebReply::Outcome::httpError) return reply.error;
  for (const auto& [status, name] : kNames) {
    if (status == reply.status) return name;
  }
  return std::to_string(reply.status);
}

// True only when every chunk was taken. After an HTTP error the remaining chunks are still posted,
// but any other failure ends the loop, so later chunks are not tried.
bool PostChunks(const EditorNetworkMain::SendingGroup& group, const std::string& url) {
  bool allTaken = true;
  for (std::size_t i = 0; i < group.data.size(); ++i) {
    WebRequest request{.url = url, .timeOut = kTimeOutSeconds};
    request.SetForm({{.name = fmt::format("{}:{}", group.id, i), .value = group.data[i]}});
    const WebReply reply = FetchBlocking(request);
    if (reply.Ok()) continue;
    Log::Error(FailureName(reply));
    if (reply.outcome != WebReply::Outcome::httpError) return false;
    allTaken = false;
  }
  return allTaken;
}

}  // namespace

EditorNetworkMain::SendingGroup::SendingGroup(std::string key, std::string_view text) : id(std::move(key)) {
  const std::u32string characters = DecodeUtf8(text);
  // Cuts by character and not by byte, so no UTF-8 sequence is split between chunks. 2500
  // characters give chunks of 1000, 1000 and 500. The test for 0 lets an empty text through once,
  // so it is still posted as one empty chunk.
  for (std::size_t at = 0; at == 0 || at < characters.size(); at += kChunkLength) {
    data.push_back(EncodeUtf8(characters.substr(at, kChunkLength)));
  }
}

void EditorNetworkMain::SendRequest(const std::string& /*key*/, Response responseAction,
                                    const std::string& url) {
  Log::Info("<EditorNetworkMain> (SendGetRequest), Url:" + url);
  // Both lambdas copy this pointer, so the reply outlives this call and the answer sees what the
  // background work wrote.
  auto reply = std::make_shared<WebReply>();
  const auto answer = [=] {
    if (!reply->Ok()) Log::Error(FailureName(*reply));
    responseAction(reply->Ok(), reply->Ok() ? reply->body : FailureName(*reply));
    Log::Info("<EditorNetworkMain> (SendGetRequestFinished), Url:" + url);
  };
  app().RunInBackground([=] { *reply = FetchBlocking({.url = url, .timeOut = kTimeOutSeconds}); }, answer);
}

void EditorNetworkMain::SendRequest(const std::string& key, const std::string& data, Response responseAction,
                                    const std::string& url) {
  Log::Info("<EditorNetworkMain> (SendRequest) data: " + data + ", Url:" + url);
  // Stays false unless PostChunks reports that all chunks were taken. The response gets no failure
  // text here; the names of the failures go to the log.
  auto success = std::make_shared<bool>(false);
  const auto answer = [=] {
    Log::Info("<EditorNetworkMain> (RequestFinished) data: " + data + ", Url: " + url);
    responseAction(*success, "");
  };
  app().RunInBackground([=] { *success = PostChunks({key, data}, url); }, answer);
}

}  // namespace zv
