#pragma once

#include <string>

namespace zv {

/// What the online services need to know of the game above them; a service of the App.
class PlayerStanding {
 public:
  virtual ~PlayerStanding() = default;
  virtual bool IsVip() const = 0;
  /// The id of the map chosen last; empty before the first.
  virtual std::string LastMapName() const = 0;
};

}  // namespace zv
