/*
 * Looks up the time source at each call, so one provided later takes over from the device's clock.
 */
#include "foundation/save/server_time.hpp"

#include "engine/core/app.hpp"

namespace zv {

DateTime ServerNow() {
  const auto* source = FindService<ServerTimeSource>();
  return source ? source->Now() : app().DeviceClock().UtcNow();
}

}  // namespace zv
