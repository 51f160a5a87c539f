#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"

namespace zv {

/// Which storage holds the remote settings, and their values until the server's arrive.
struct rms_Parameters {
  enum class Storages { LocalStorage, EngineStorage, SelfStorage };

  /// One default value.
  struct ParametersClass {
    std::string Key;
    std::string Value;
  };

  Storages Storage = Storages::EngineStorage;
  float DataUpdateTimer = 30;  ///< Seconds.
  std::vector<ParametersClass> Parameters;
};

/// Named values that the server can change without an update. Main thread only.
class rms_Main {
 public:
  /// What a load tells its subscribers.
  struct LoadCompleteEventArgs {
    bool wasUpdatedFromServer = false;
  };

  // A missing or unreadable value is logged and reads as false, 0 or the empty text.
  static bool Exist(std::string_view key);
  static bool GetBool(std::string_view key);
  static int GetInt(std::string_view key);
  static float GetFloat(std::string_view key);
  static std::string GetString(std::string_view key);

  /// Goes back to the defaults and, with a connection, asks for the server's values.
  static void Init(bool connectionReached);
  static void RequestData();
  /// The storage calls it after each load.
  static void LoadHandler(bool status);
  static bool Loaded();
  /// Seconds until the values are asked for again.
  static float& UpdateTimer();
  static const rms_Parameters& ParametersAsset();

  /// Replaced by each Init.
  static rms_Main& Instance();
  Signal<LoadCompleteEventArgs> LoadComplete;
};

}  // namespace zv
