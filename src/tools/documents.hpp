#pragma once

#include <filesystem>
#include <map>

#include "tools/problems.hpp"

namespace zv {

/// One YAML file, read and expanded.
struct Document {
  enum class Kind { scene, object, data, sound };

  Kind kind = Kind::data;
  bool isMap = false;
  Value value;  ///< Null when the file could not be read.
};

/// By resource path.
using Documents = std::map<std::string, Document>;

/// Reads and expands every YAML file under the source folder.
Documents ReadDocuments(const std::filesystem::path& source, Problems& problems);

}  // namespace zv
