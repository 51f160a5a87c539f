#include "platform/voice/jitter_buffer.hpp"

namespace zv {
namespace {

/// A frame further off than this is not late or early: the speaker has begun anew.
constexpr int kWindow = 25;

}  // namespace

void JitterBuffer::Add(std::uint16_t sequence, std::string frame, double now) {
  int place = first_ ? static_cast<std::int16_t>(sequence - *first_) : kWindow;
  if (std::abs(place) >= kWindow) {
    slots_.clear();
    first_ = sequence;
    place = 0;
  }
  if (place < 0) return;
  while (std::ssize(slots_) <= place) slots_.push_back({std::nullopt, now});
  slots_[place].frame = std::move(frame);
}

std::optional<std::string> JitterBuffer::Next(double now) {
  if (slots_.empty()) return std::nullopt;
  Slot& slot = slots_.front();
  if (!slot.frame && now - slot.missedAt < kPatienceSeconds) return std::nullopt;
  std::string frame = std::move(slot.frame).value_or("");
  slots_.pop_front();
  ++*first_;
  return frame;
}

}  // namespace zv
