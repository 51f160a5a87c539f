#pragma once

#include <string>

namespace zv {

/// Facts about the machine that the game runs on.
class Device {
 public:
  static constexpr const char* kPackageId = "com.zuvrel.game";

  /// Random, made on first use and kept in the data folder as "device-id".
  static const std::string& UniqueId();
  static std::string OperatingSystem();
  static std::string Type();
  static std::string Model();
};

/// 32 hexadecimal digits that nobody can guess.
std::string RandomIdentifier();

}  // namespace zv
