#pragma once

#include "engine/audio/microphone.hpp"

namespace zv {

/// The system's default capture device. It is held only between Open and Close.
class DesktopMicrophone final : public Microphone {
 public:
  ~DesktopMicrophone() override { Close(); }

  bool Open() override;
  void Close() override;
  std::vector<std::int16_t> Read() override;

 private:
  std::uint32_t device_ = 0;
};

}  // namespace zv
