#pragma once

#include "platform/realtime/wire/messages.hpp"

namespace zv {

/// Turns poses that come late, out of order or not at all into smooth motion, by showing them a little
/// behind their time.
class PoseBuffer {
 public:
  /// How far behind the travel time a pose is shown: enough to ride out one lost pose.
  static constexpr double kCushionSeconds = 0.11;

  /// `time` is when the owner had the pose, `now` when it arrived.
  void Add(double time, const wire::Pose& pose, double now);
  /// The pose to show now; null before the first has come. `now` must not go back.
  std::optional<wire::Pose> Sample(double now);
  /// The pose of the latest time that has come, which is ahead of what is shown; null before the first.
  std::optional<wire::Pose> Latest() const;

 private:
  struct Entry {
    double time = 0;
    wire::Pose pose;
  };

  std::vector<Entry> entries_;  ///< Oldest first.
  double travelTime_ = 0;
  double delay_ = 0;
  double sampledAt_ = 0;
};

}  // namespace zv
