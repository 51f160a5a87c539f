#pragma once

#include <functional>

namespace zv {

/// Runs an outside service's answer in the next frame on the main thread, as a real service's would come.
/// It is dropped with the App.
void AnswerLater(std::function<void()> answer);

}  // namespace zv
