#pragma once

#include <algorithm>
#include <map>
#include <optional>

namespace zv {

/// An allowance that refills at a steady rate, up to what a burst may take: how much more a sender may do.
class Allowance {
 public:
  Allowance(double perSecond, double burst) : Allowance(perSecond, burst, burst, 0) {}
  /// One that had `left` at the moment `at`, and fills from there.
  Allowance(double perSecond, double burst, double left, double at)
      : perSecond_(perSecond), burst_(burst), left_(std::min(left, burst)), refilledAt_(at) {}

  /// What may be taken at that moment, in seconds of whatever clock the taker keeps.
  double Left(double now) const {
    return std::min(burst_, left_ + std::max(0.0, now - refilledAt_) * perSecond_);
  }
  bool Full(double now) const { return Left(now) >= burst_; }

  bool Take(double amount, double now) {
    left_ = Left(now);
    refilledAt_ = now;
    if (amount > left_) return false;
    left_ -= amount;
    return true;
  }

 private:
  double perSecond_;
  double burst_;
  double left_;
  double refilledAt_;
};

/// An allowance for each of several senders, by number. A sender that has its whole allowance back is
/// forgotten, and so starts anew: a flood ends once its sender has been quiet that long.
/// A connection that comes in again is another sender each time. So a sender that came in lately has no
/// more than it had on coming in, `onEntering`, and what has filled up since, as if it had used up its
/// allowance just before: coming back often brings no more than staying.
class Allowances {
 public:
  struct Sender {
    Allowance allowance;
    bool flooding = false;  ///< It has been refused since it last had its whole allowance.
  };

  Allowances(double perSecond, double burst) : Allowances(perSecond, burst, burst) {}
  Allowances(double perSecond, double burst, double onEntering)
      : perSecond_(perSecond), burst_(burst), onEntering_(onEntering) {}

  /// `cameInAt`: when the sender came in, if it did while the taker was there, by the taker's clock.
  Sender& Of(int sender, double now, std::optional<double> cameInAt = std::nullopt) {
    const auto known = senders_.find(sender);
    if (known != senders_.end() && known->second.allowance.Full(now)) senders_.erase(known);
    const Allowance fresh =
        cameInAt ? Allowance(perSecond_, burst_, onEntering_, *cameInAt) : Allowance(perSecond_, burst_);
    return senders_.try_emplace(sender, Sender{fresh}).first->second;
  }
  /// For a sender that is gone for good.
  void Forget(int sender) { senders_.erase(sender); }

 private:
  double perSecond_;
  double burst_;
  double onEntering_;
  std::map<int, Sender> senders_;
};

}  // namespace zv
