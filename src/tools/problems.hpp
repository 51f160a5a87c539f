#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace zv {

/// Everything that is wrong with the content, so that one run reports it all.
class Problems {
 public:
  /// A fault in a template shows in each of its instances, and is listed once.
  void Add(std::string message);
  void Add(const Value& at, std::string_view problem);

  const std::vector<std::string>& All() const { return messages_; }
  bool Empty() const { return messages_.empty(); }

 private:
  std::vector<std::string> messages_;
};

}  // namespace zv
