#pragma once

#include <mutex>

#include "server/http_listener.hpp"
#include "server/server.hpp"

namespace zv {

/// Hands out content bundles and takes log uploads.
class FileHost {
 public:
  explicit FileHost(const ServerConfig& config) : config_(config) {}

  /// A file under "bundles" in the data folder, or else in the packaged content.
  HttpAnswer Bundle(std::string_view path) const;
  /// Stores the form's file under "logs" in the data folder. The sender has no say in its name.
  HttpAnswer TakeLog(const HttpCall& call);

 private:
  const ServerConfig& config_;
  std::mutex logsMutex_;
};

}  // namespace zv
