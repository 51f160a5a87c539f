#include "platform/realtime/pose_buffer.hpp"

namespace zv {
namespace {

constexpr double kTravelSmoothing = 0.1;
/// How much faster or slower than real the motion may run while the delay adapts.
constexpr double kCatchUpRate = 0.1;
constexpr double kMaxTravelSeconds = 1;
/// Anything faster is a teleport or a respawn, and is not swept through the map.
constexpr double kTeleportSpeed = 100;
constexpr std::size_t kMaxEntries = 64;

}  // namespace

void PoseBuffer::Add(double time, const wire::Pose& pose, double now) {
  const double travel = now - time;
  // A stamp from the future would hold back every pose after it.
  if (travel < -kMaxTravelSeconds) return;
  const double usualTravel = std::min(travel, kMaxTravelSeconds);
  if (entries_.empty()) {
    travelTime_ = usualTravel;
    delay_ = travelTime_ + kCushionSeconds;
    sampledAt_ = now;
  }
  travelTime_ += (usualTravel - travelTime_) * kTravelSmoothing;

  const auto place = std::ranges::lower_bound(entries_, time, {}, &Entry::time);
  if (place != entries_.end() && place->time == time) return;
  entries_.insert(place, {time, pose});
  if (entries_.size() > kMaxEntries) entries_.erase(entries_.begin());
}

std::optional<wire::Pose> PoseBuffer::Latest() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.back().pose;
}

std::optional<wire::Pose> PoseBuffer::Sample(double now) {
  if (entries_.empty()) return std::nullopt;
  const double step = std::max(0.0, now - sampledAt_) * kCatchUpRate;
  delay_ += std::clamp(travelTime_ + kCushionSeconds - delay_, -step, step);
  sampledAt_ = now;

  const double shown = now - delay_;
  while (entries_.size() > 1 && entries_[1].time <= shown) entries_.erase(entries_.begin());
  const Entry& from = entries_.front();
  if (entries_.size() == 1 || shown <= from.time) return from.pose;

  const Entry& to = entries_[1];
  const double span = to.time - from.time;
  if (glm::distance(from.pose.position, to.pose.position) > kTeleportSpeed * span) return from.pose;
  const auto t = static_cast<float>((shown - from.time) / span);
  return wire::Pose{Lerp(from.pose.position, to.pose.position, t),
                    Slerp(from.pose.rotation, to.pose.rotation, t), Lerp(from.pose.pitch, to.pose.pitch, t)};
}

}  // namespace zv
