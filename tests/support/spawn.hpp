#pragma once

#include <string>

#include "engine/core/value.hpp"
#include "engine/scene/object.hpp"

namespace zv {

/// An object written as content would write it, with the shipped theme and templates at hand, as the
/// cook would leave it. Throws DataError.
Value CookObject(const std::string& yaml);
/// The same for a data asset, to be handed to Resources::Replace.
Value CookData(const std::string& yaml);
/// Brings such an object up in the current App.
Object* Spawn(const std::string& yaml, Object* parent = nullptr);

}  // namespace zv
