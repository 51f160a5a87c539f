#include "platform/answer_later.hpp"

#include "engine/core/app.hpp"
#include "engine/scene/routine.hpp"

namespace zv {
namespace {

/// Owns the routines of the answers on their way.
struct PendingAnswers : Tracked {};

Routine RunNextFrame(std::function<void()> answer) {
  co_await NextFrame();
  answer();
}

}  // namespace

void AnswerLater(std::function<void()> answer) {
  StartRoutine(&state<PendingAnswers>(), RunNextFrame(std::move(answer)));
}

}  // namespace zv
