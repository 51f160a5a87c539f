#pragma once

#include "engine/core/date_time.hpp"

namespace zv {

/// The server's clock as the save record needs it. The application provides it.
class ServerTimeSource {
 public:
  virtual ~ServerTimeSource() = default;
  virtual DateTime Now() const = 0;
  /// The save record has just been written.
  virtual void UpdateLastDate() = 0;
};

/// Server time; the device's UTC time while nothing provides it.
DateTime ServerNow();

}  // namespace zv
