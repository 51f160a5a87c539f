#pragma once

#include <memory>
#include <string_view>

#include "engine/core/signal.hpp"
#include "engine/core/value.hpp"

namespace zv {

/// The platform's own store of remote settings. Notices come on the main thread.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  /// Fetches the values anew; `completed` follows, after `updated` when they changed.
  virtual void Refresh() = 0;
  /// Null when there is no such key.
  virtual const Value* Find(std::string_view key) const = 0;

  Signal<bool /*updatedFromServer*/, bool /*settingsChanged*/, int /*responseCode*/> completed;
  Signal<> updated;
};

/// Reads the JSON object in "remote-config.json" in the data folder.
std::shared_ptr<RemoteConfig> MakeFileRemoteConfig();

}  // namespace zv
