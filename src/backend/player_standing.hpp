#pragma once

namespace zv {

/// What the online services need to know of the game above them; a service of the App.
class PlayerStanding {
 public:
  virtual ~PlayerStanding() = default;
  virtual bool IsVip() const = 0;
};

}  // namespace zv
