#pragma once

#include <string_view>

#include "tools/documents.hpp"

namespace zv {

/// Why a component type that no scene or template places still exists; empty when it has no reason.
std::string_view WhyOffContent(std::string_view type);

/// A whole game places every component type that it describes, or the type has its reason: code adds it,
/// it is a legacy or debug component, or it reaches the player through a subclass that content places.
void CheckEveryComponentIsPlaced(const Documents& documents, Problems& problems);

}  // namespace zv
