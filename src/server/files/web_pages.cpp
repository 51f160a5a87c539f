/*
 * Looks a page up by its name in a fixed table and sets its text into one shared HTML frame.
 */
#include "server/files/web_pages.hpp"

#include <fmt/format.h>

namespace zv {
namespace {

// The views point to string literals, which live as long as the program.
struct Page {
  std::string_view name;
  std::string_view title;
  std::string_view text;
};

// Titles and texts go into the HTML as they stand, so a < or & in them has to be written as an
// entity.
constexpr Page kPages[] = {
    {"termsofuse", "Terms of use",
     "Play fair, and be kind in chat. Coins and items have no value outside the game, and its store charges "
     "nothing. Whoever runs this server may add terms of their own."},
    {"privacypolicy", "Privacy",
     "This server keeps your player name, country, saved game, best times and season progress under a random "
     "identifier or your account's, with the times of your sessions, your notification token and any log "
     "that "
     "you send. When the game runs its own server, all of that stays in its data folder on your computer."},
    {"dmca", "Copyright",
     "If you believe that something on this server infringes your copyright, tell whoever runs it what it is "
     "and where it can be found."},
};

}  // namespace

// The name must match exactly, including its case.
HttpAnswer WebPage(std::string_view name) {
  for (const Page& page : kPages) {
    if (page.name != name) continue;
    // {0} puts the title into both the window's title and the heading. A literal brace added to
    // this format would have to be doubled.
    return {
        fmt::format("<!doctype html><title>ZU VREL: {0}</title><body style='max-width:40em;margin:4em auto;"
                    "font:20px/1.5 sans-serif;background:#0b152c;color:#f4f8ff'><h1>{0}</h1><p>{1}</p>",
                    page.title, page.text),
        HttpAnswer::kOk, "text/html; charset=utf-8"};
  }
  return HttpAnswer::Refusal("no such page", HttpAnswer::kNotFound);
}

}  // namespace zv
