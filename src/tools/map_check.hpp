#pragma once

#include "tools/problems.hpp"

namespace zv {

/// An expanded map can be played only with one spawn point, a finish, and checkpoint ids from 0 without gaps.
void CheckMap(const Value& map, Problems& problems);

}  // namespace zv
