#pragma once

#include <string>
#include <vector>

#include "engine/core/value.hpp"

namespace zv {

/// One request of the game's API as it travels. The game's tests check that its callers' payloads make
/// these bodies, and the server's tests that these bodies get these replies, so that neither side can
/// drift along with the other.
struct WireExample {
  std::string type;
  Value payload;      ///< What the caller hands to the client.
  std::string body;   ///< The form field "s"; empty for GetTime, which is a GET.
  std::string reply;  ///< Without the leading mark.
};

/// What the game sets up before it builds the bodies below.
struct WireIdentity {
  static constexpr const char* kVersion = "1.0.0";
  static constexpr const char* kDevice = "dev";
  static constexpr const char* kName = "Ann \"A\"";
  static constexpr int kCountry = 3;
};

/// The first session of a guest with VIP, every type once or more, in order. The server is fresh, its clock
/// reads 2026-03-01 12:00 UTC, its content is the packaged season alone, and its data folder holds nothing
/// but `settings.json` with {"mp_Version": 7}.
std::vector<WireExample> FirstSessionOnTheWire();

}  // namespace zv
