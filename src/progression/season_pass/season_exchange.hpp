#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv {

/// A challenge that the player holds.
struct SPM_ChalengeInfo {
  static constexpr int kRewardTaken = -1;

  int id = 0;
  int progress = 0;
};

/// The player's progress in the season, as the server keeps it.
struct SPM_ProgressInfo {
  int tp = 0;                        ///< Total points.
  std::int64_t lrcm = 0;             ///< Bit i is set once the reward of level i was claimed.
  std::vector<SPM_ChalengeInfo> ac;  ///< The active challenges, which the server chooses.
};

/// Loads and stores the season's progress. Nothing is tried twice.
class SPM_NetworkManager {
 public:
  using OnProgress = std::function<void(const SPM_ProgressInfo&)>;
  using OnError = std::function<void(const std::string&)>;

  static void LoadProgressInfo(OnProgress onLoad, OnError onError);
  static void SaveProgressInfo(const SPM_ProgressInfo& progress);
  static void ReplaceChalenge(int id, OnProgress onProgressUpdate, OnError onError);
};

}  // namespace zv
