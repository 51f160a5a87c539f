#pragma once

#include <string>

#include "engine/core/value.hpp"

namespace zv {

/// Reads YAML into values that know their line in `file`. Throws DataError, which names the line too.
Value ParseYaml(const std::string& text, const std::string& file);

}  // namespace zv
