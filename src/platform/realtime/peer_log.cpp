#include "platform/realtime/peer_log.hpp"

#include <fmt/format.h>

#include "engine/core/allowance.hpp"
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "platform/realtime/realtime.hpp"

namespace zv {
namespace {

/// An honest game's fault shows in a few lines; a sender that brings more is flooding, and it has to be
/// quiet for five seconds, the time in which it has its whole allowance back, before it is heard again.
constexpr double kLinesPerSecond = 2;
constexpr double kLinesAtOnce = 10;

/// By actor number. Nothing of a flooding sender is written until it has its whole allowance back.
struct PeerLines {
  Allowances senders{kLinesPerSecond, kLinesAtOnce};
};

}  // namespace

bool PeerLog::Allows(int sender) {
  if (sender == Realtime::LocalPlayer().actor) return true;
  // Game time, but not slowed by slow motion or a pause, which don't slow the sender.
  const double now = app().time.unscaledNow;
  Allowances::Sender& lines = state<PeerLines>().senders.Of(sender, now);
  // A flooding sender's lines still take from its allowance, so that only quiet gives it back.
  if (lines.allowance.Take(1, now) && !lines.flooding) return true;
  if (!std::exchange(lines.flooding, true)) {
    Log::Warning(fmt::format("Player {} sends more refused calls than are logged; the rest is not", sender));
  }
  return false;
}

}  // namespace zv
