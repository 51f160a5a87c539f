#pragma once

#include "server/http_listener.hpp"

namespace zv {

/// One of the pages that the game's menu links to: "termsofuse", "privacypolicy" or "dmca".
HttpAnswer WebPage(std::string_view name);

}  // namespace zv
