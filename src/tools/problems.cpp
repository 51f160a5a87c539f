/*
 * Collects messages in order of arrival, with file and line in front where known; repeats are
 * recognised by their full text.
 */
#include "tools/problems.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace zv {

void Problems::Add(std::string message) {
  if (std::ranges::find(messages_, message) == messages_.end()) messages_.push_back(std::move(message));
}

void Problems::Add(const Value& at, std::string_view problem) {
  Add(at.origin ? fmt::format("{}:{}: {}", at.origin->file, at.origin->line, problem) : std::string(problem));
}

}  // namespace zv
