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
/// A connection that enters again is a new player with an allowance of its own. So those who came in
/// lately share one allowance, as if they were one sender, and one that keeps coming back brings no more
/// lines than one that stays; those who have been in for longer keep theirs, whoever floods.
constexpr double kNewcomerSeconds = 10;
/// No player has this number.
constexpr int kNewcomers = 0;

struct PeerLines {
  /// By actor number. Nothing of a flooding sender is written until it has its whole allowance back.
  Allowances senders{kLinesPerSecond, kLinesAtOnce};
};

double Now() {
  // Game time, but not slowed by slow motion or a pause, which don't slow the sender.
  return app().time.unscaledNow;
}

}  // namespace

bool PeerLog::Allows(int sender) {
  if (sender == Realtime::LocalPlayer().actor) return true;
  const double now = Now();
  const std::optional<double> cameIn = Realtime::CameInAt(sender);
  const bool newcomer = cameIn && now - *cameIn < kNewcomerSeconds;
  Allowances::Sender& lines = state<PeerLines>().senders.Of(newcomer ? kNewcomers : sender, now);
  // A flooding sender's lines still take from its allowance, so that only quiet gives it back.
  if (lines.allowance.Take(1, now) && !lines.flooding) return true;
  if (!std::exchange(lines.flooding, true)) {
    Log::Warning(fmt::format("Player {} sends more refused calls than are logged; the rest is not{}", sender,
                             newcomer ? ", nor what others who came in lately send" : ""));
  }
  return false;
}

void PeerLog::Joined() {
  state<PeerLines>() = {};
}

void PeerLog::Left(int sender) {
  state<PeerLines>().senders.Forget(sender);
}

}  // namespace zv
