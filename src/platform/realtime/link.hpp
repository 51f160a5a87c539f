#pragma once

#include <deque>

#include "platform/realtime/realtime.hpp"
#include "platform/realtime/wire/host.hpp"

namespace zv {

/// The connection to the relay: finding it, greeting it, keeping its time, and noticing that it is gone.
class RelayLink : public Tracked {
 public:
  using Incoming = std::variant<wire::Message, DisconnectCause>;

  void Open(const RealtimeSettings& settings);
  void Close();
  bool IsOpen() const { return open_; }
  bool Welcomed() const { return welcomed_; }

  /// The next message, or the news that the link has closed. Never waits.
  std::optional<Incoming> Poll();
  /// Queues a message while welcomed. False, with an error in the log, when it can't go on the wire.
  bool Send(const wire::Message& message);
  /// Sends all that is queued. `awaitingReply` says that a request is unanswered.
  void Flush(bool awaitingReply);

  double ServerTime();
  int TotalPlayers() const { return totalPlayers_; }
  std::uint64_t BytesReceived() const { return host_ ? host_->BytesReceived() : 0; }

 private:
  /// One measurement of how far the relay's clock is ahead of ours.
  struct TimeSample {
    double roundTrip = 0;
    double offset = 0;
  };

  void Dial(std::optional<wire::Address> address);
  std::optional<Incoming> Translate(const wire::HostEvent& event);
  DisconnectCause Fail(DisconnectCause cause);
  void Measure(double sentAt, double serverTime);

  RealtimeSettings settings_;
  std::unique_ptr<wire::Host> host_;
  wire::PeerId relay_ = 0;
  int attempt_ = 0;
  bool open_ = false;
  bool welcomed_ = false;
  bool unreachable_ = false;
  double openedAt_ = 0;
  double pingedAt_ = 0;
  bool awaitingPong_ = false;
  std::shared_ptr<void> backgroundWork_;

  std::deque<TimeSample> samples_;
  double offset_ = 0;
  double lastServerTime_ = 0;
  int totalPlayers_ = 0;
};

}  // namespace zv
