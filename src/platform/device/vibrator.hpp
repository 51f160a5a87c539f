#pragma once

namespace zv {

/// The device's vibration motor. A desktop has none, so its App is handed none.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Vibrate() = 0;
};

}  // namespace zv
