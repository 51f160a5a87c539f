#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/value.hpp"
#include "platform/analytics/analytics_service.hpp"

namespace zv {

/// Analytics on a desktop: nothing leaves the device. Records go to a file, one JSON object a line.
/// A full file becomes `<file>.old`, replacing the one before it.
class FileAnalytics final : public AnalyticsService {
 public:
  static constexpr std::uintmax_t kDefaultSizeCap = 1 << 20;

  explicit FileAnalytics(std::filesystem::path file, std::uintmax_t sizeCap = kDefaultSizeCap);

  void WhenActivated(std::function<void()> activated) override { activated(); }
  void ReportEvent(const std::string& label, const std::string& key, const std::string& value) override;
  void ReportError(const std::string& label, const std::string& text) override;

 private:
  struct Journal;

  void Append(const char* type, const std::string& label, Value::Map data);

  std::shared_ptr<Journal> journal_;
};

}  // namespace zv
