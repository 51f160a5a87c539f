/*
 * Fetches plain text from a web script and picks lists out of its bracketed blocks; a small test
 * component sends one request and logs the reply.
 */
#include "backend/http/legacy_text_fetch.hpp"

#include "engine/core/describe.hpp"
#include "engine/web/web_request.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {

ZV_DESCRIBE(PHP_API, Component) {}

ZV_DESCRIBE(TestScript, Component) {
  ZV_OPERATIONS(Send);
}

std::string PHP_API::mainURL() {
  return hnet_Main::SelectedRegion().ApiUrl + "/test/test.php";
}

Routine PHP_API::PHPConnect(std::string url, Delegate onSuccess, Delegate onError) {
  WebTransfer transfer(WebRequest{.url = url});
  while (!transfer.Done()) co_await NextFrame();
  const WebReply& reply = transfer.Reply();
  // An empty body counts as a failure, so onSuccess gets a text with something in it.
  if (reply.Ok() && !reply.body.empty()) {
    onSuccess(reply.body);
  } else {
    onError("ServerError");
  }
}

std::vector<std::string> PHP_API::GetMatchFromPHP(std::string_view text, std::string_view key,
                                                  std::string_view type) {
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    // Another opening brace before the closing one means that this block isn't complete; the
    // search then goes on from the inner brace.
    const std::size_t close = text.find_first_of("{}", open + 1);
    if (close == std::string_view::npos || text[close] != '}') continue;
    // {Array:maps:a,b,c} splits into Array, maps and a,b,c, which gives a, b and c. Text after a
    // further colon is ignored.
    const auto pieces = Split(text.substr(open + 1, close - open - 1), ':');
    if (pieces.size() >= 3 && Contains(pieces[0], type) && Contains(pieces[1], key))
      return Split(pieces[2], ',');
  }
  return {};
}

void TestScript::Send() {
  hnet_Main::Send(RequestTypes::GetUserInfo, Del);
}

void TestScript::Del(const ReplyText& text) {
  Debugger::Log(text.value_or(""));
}

}  // namespace zv
