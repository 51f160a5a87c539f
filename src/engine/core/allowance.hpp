#pragma once

#include <algorithm>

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

}  // namespace zv
