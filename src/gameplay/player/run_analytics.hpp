#pragma once

#include <string>

namespace zv {

/// Reports a step of a run to analytics, labelled by the kind of room.
void LogRunEvent(const std::string& action, const std::string& info, const std::string& moreInfo = {});

}  // namespace zv
