/*
 * Runs one connection to the relay. Open finds the address and dials, a hello is answered by a
 * welcome, and from then on messages go out through Send and Flush and come in through Poll.
 * Failures come out of Poll too, which closes the link before it returns the cause. The owner must
 * keep calling both Poll and Flush, as Flush also sends the pings that set the relay's clock
 * against ours.
 */
#include "platform/realtime/link.hpp"

#include <fmt/format.h>

#include "engine/core/app.hpp"

namespace zv {
namespace {

constexpr double kConnectSeconds = 5;
constexpr std::size_t kTimeSamples = 8;
constexpr double kFirstPingsInterval = 0.1;
constexpr double kPingInterval = 1;

double Now() {
  return app().DeviceClock().Seconds();
}

bool IsNumeric(std::string_view address) {
  return address.find_first_not_of("0123456789.:") == address.npos;
}

DisconnectCause CauseOf(wire::Goodbye reason) {
  if (reason == wire::Goodbye::timedOut) return DisconnectCause::timeout;
  return reason == wire::Goodbye::wrongVersion ? DisconnectCause::wrongVersion : DisconnectCause::byServer;
}

}  // namespace

void RelayLink::Open(const RealtimeSettings& settings) {
  Close();
  settings_ = settings;
  open_ = true;
  openedAt_ = Now();
  if (IsNumeric(settings.serverAddress)) return Dial(wire::Resolve(settings.serverAddress));

  const auto found = std::make_shared<std::optional<wire::Address>>();
  app().RunInBackground([found, name = settings.serverAddress] { *found = wire::Resolve(name); },
                        Bind(this, [this, found, attempt = attempt_] {
                          // Close counts attempt_ up, so the lookup of an older Open is dropped:
                          // opened as 1 and again as 2, the answer for 1 no longer dials.
                          if (attempt == attempt_) Dial(*found);
                        }));
}

void RelayLink::Dial(std::optional<wire::Address> address) {
  if (address)
    Guarded("Realtime", [&] { host_ = std::make_unique<wire::Host>(app().DeviceClock(), *address); });
  // Remembered rather than returned; the next Poll reports it.
  unreachable_ = !host_;
}

void RelayLink::Close() {
  ++attempt_;
  host_.reset();
  backgroundWork_.reset();
  samples_.clear();
  open_ = welcomed_ = unreachable_ = awaitingPong_ = false;
  totalPlayers_ = 0;
}

DisconnectCause RelayLink::Fail(DisconnectCause cause) {
  Close();
  return cause;
}

std::optional<RelayLink::Incoming> RelayLink::Poll() {
  while (host_) {
    const auto event = host_->Poll();
    if (!event) break;
    try {
      if (auto incoming = Translate(*event)) return incoming;
    } catch (const DataError& error) {
      Log::Error(fmt::format("Realtime: the relay sent nonsense: {}", error.what()));
      return Fail(DisconnectCause::protocolError);
    }
  }
  // Counted from Open, so a slow name lookup uses up the same 5 seconds.
  const bool overdue = open_ && !welcomed_ && Now() - openedAt_ > kConnectSeconds;
  if (unreachable_ || overdue) return Fail(DisconnectCause::serverUnreachable);
  return std::nullopt;
}

std::optional<RelayLink::Incoming> RelayLink::Translate(const wire::HostEvent& event) {
  if (event.kind == wire::HostEvent::Kind::disconnected) return Fail(CauseOf(event.reason));
  if (event.kind == wire::HostEvent::Kind::connected) {
    relay_ = event.peer;
    // The hello counts as the first ping, and its welcome gives the first time sample.
    pingedAt_ = Now();
    host_->Send(relay_, wire::Encode(wire::Hello{wire::kProtocolVersion, settings_.appId}), true);
    return std::nullopt;
  }

  wire::Message message = wire::Decode(event.packet);
  if (const auto* pong = std::get_if<wire::Pong>(&message)) {
    awaitingPong_ = false;
    totalPlayers_ = pong->totalPlayers;
    Measure(pong->sentAt, pong->serverTime);
    return std::nullopt;
  }
  const auto* welcome = std::get_if<wire::Welcome>(&message);
  // True in two cases: a second welcome, or another message before the first. Pongs have returned
  // above.
  if (welcomed_ == (welcome != nullptr)) throw DataError("a welcome must come first, and once");
  if (welcome) {
    welcomed_ = true;
    totalPlayers_ = welcome->totalPlayers;
    Measure(pingedAt_, welcome->serverTime);
    // A new relay's clock may be behind the last one's, and the old maximum would then hold the
    // time still.
    lastServerTime_ = 0;
  }
  return message;
}

// The quickest round trip waited least in either direction, so it tells the offset best.
void RelayLink::Measure(double sentAt, double serverTime) {
  const double now = Now();
  // The relay sends sentAt back; one in the future would make a negative round trip, which would
  // win as the quickest.
  if (sentAt > now) return;
  // Sent at 10.0 and answered at 10.2 with a server time of 50.1, the round trip is 0.2 and the
  // offset 50.1 - 10.1 = 40.
  samples_.push_back({now - sentAt, serverTime - (sentAt + now) / 2});
  if (samples_.size() > kTimeSamples) samples_.pop_front();
  offset_ = std::ranges::min(samples_, {}, &TimeSample::roundTrip).offset;
}

double RelayLink::ServerTime() {
  // A better sample can lower the offset; the time then stands still until it has caught up,
  // instead of running back.
  return lastServerTime_ = std::max(lastServerTime_, Now() + offset_);
}

bool RelayLink::Send(const wire::Message& message) {
  if (!welcomed_) return false;
  try {
    const Bytes packet = wire::Encode(message);
    if (packet.size() > wire::kMaxRequestBytes) throw DataError("it is too long");
    host_->Send(relay_, packet, wire::IsReliable(message));
    return true;
  } catch (const DataError& error) {
    Log::Error(fmt::format("Realtime: a message can't be sent: {}", error.what()));
    return false;
  }
}

void RelayLink::Flush(bool awaitingReply) {
  if (!host_) return;
  // Ten pings a second fill the samples quickly; once eight are in, one a second keeps them fresh.
  const double interval = samples_.size() < kTimeSamples ? kFirstPingsInterval : kPingInterval;
  if (welcomed_ && Now() - pingedAt_ >= interval) {
    pingedAt_ = Now();
    awaitingPong_ = Send(wire::Ping{pingedAt_});
  }
  host_->Flush();

  // The background work is held while a welcome, a reply or a pong is due, and one hold is kept
  // from call to call.
  if (!settings_.awaitReplies || (welcomed_ && !awaitingReply && !awaitingPong_)) {
    backgroundWork_.reset();
  } else if (!backgroundWork_) {
    backgroundWork_ = app().BeginBackgroundWork();
  }
}

}  // namespace zv
