#pragma once

#include <filesystem>

#include "tools/problems.hpp"

namespace zv {

/// What to cook, and where to.
struct CookOptions {
  std::filesystem::path source;
  std::filesystem::path output;
  bool withSystemFiles = true;  ///< The fonts and flags that come from system packages.
};

/// Cooks the content and checks it. Throws when a folder can't be read or written.
Problems Cook(const CookOptions& options);

}  // namespace zv
