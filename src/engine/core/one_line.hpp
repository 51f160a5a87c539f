#pragma once

#include <string>
#include <string_view>

namespace zv {

/// Another player's short text, such as a nick, as it may be shown beside others' lines: without control
/// characters, without blanks at its ends, and with each run of blanks folded into one, so that it can't
/// break or wrap into what reads as a line of someone else's. Every other character stays: UTF-8 stays whole.
std::string OneLine(std::string_view text);

}  // namespace zv
