#pragma once

#include <functional>
#include <string>

namespace zv {

/// The outside service that takes analytics records. The game reports through am_Stratum.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  /// Calls `activated` on the main thread once records can be taken; at once when they already can.
  virtual void WhenActivated(std::function<void()> activated) = 0;
  virtual void ReportEvent(const std::string& label, const std::string& key, const std::string& value) = 0;
  virtual void ReportError(const std::string& label, const std::string& text) = 0;
};

}  // namespace zv
