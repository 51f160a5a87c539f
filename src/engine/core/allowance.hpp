#pragma once

#include <algorithm>
#include <map>

namespace zv {

/// An allowance that refills at a steady rate, up to what a burst may take: how much more a sender may do.
class Allowance {
 public:
  Allowance(double perSecond, double burst) : perSecond_(perSecond), burst_(burst), left_(burst) {}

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
  double refilledAt_ = 0;
};

/// An allowance for each of several senders, by number. A sender that has its whole allowance back is
/// forgotten, and so starts anew: a flood ends once its sender has been quiet that long.
class Allowances {
 public:
  struct Sender {
    Allowance allowance;
    bool flooding = false;  ///< It has been refused since it last had its whole allowance.
  };

  Allowances(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  Sender& Of(int sender, double now) {
    const auto known = senders_.find(sender);
    if (known != senders_.end() && known->second.allowance.Full(now)) senders_.erase(known);
    return senders_.try_emplace(sender, Sender{{perSecond_, burst_}}).first->second;
  }
  /// For a sender that is gone for good.
  void Forget(int sender) { senders_.erase(sender); }

 private:
  double perSecond_;
  double burst_;
  std::map<int, Sender> senders_;
};

}  // namespace zv
