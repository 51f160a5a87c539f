#pragma once

#include <span>

#include "platform/realtime/network_view.hpp"

namespace zv {

/// The layer of every runner, its copies' too.
inline constexpr int kRunnerLayer = 10;

/// Whether the object of that view, where this game shows it or last heard of it, can have been in the zone's
/// colliders while the news of its touch came here.
bool WithinReach(const Object& zone, const NetworkView& runner);
/// The same for any runner of that player: one of its objects on those layers.
bool RunnerWithinReach(const Object& zone, int actor, std::span<const int> layers);

}  // namespace zv
