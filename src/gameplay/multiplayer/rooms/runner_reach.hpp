#pragma once

#include <span>

#include "platform/realtime/network_view.hpp"

namespace zv {

/// The layer of every runner, its copies' too.
inline constexpr int kRunnerLayer = 10;

/// How far apart in time a runner's touch and the pose of it that this game holds may be, where the touch is
/// judged when its news comes: the news goes reliably and may be sent again, a pose goes every twentieth of a
/// second and may be lost, and the runner goes on meanwhile.
inline constexpr double kNewsLagSeconds = 1;
/// The same where the touch is judged by what this game saw of the runner around the time of it: a pose goes
/// every twentieth of a second, and one or two in a row may be lost.
inline constexpr double kPoseGapSeconds = 0.1;

/// Whether the object of that view, where this game shows it or last heard of it, can have been in the zone's
/// colliders within `lagSeconds` of now.
bool WithinReach(const Object& zone, const NetworkView& runner, double lagSeconds);
/// The same for any runner of that player: one of its objects on those layers.
bool RunnerWithinReach(const Object& zone, int actor, std::span<const int> layers, double lagSeconds);

}  // namespace zv
