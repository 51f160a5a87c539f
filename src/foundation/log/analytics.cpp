#include "foundation/log/analytics.hpp"

#include <map>

#include "engine/core/describe.hpp"
#include "platform/analytics/analytics_service.hpp"
#include "platform/device/device.hpp"

namespace zv {
namespace {

/// The records that wait. They outlive the component, and so a restart.
struct AnalyticsQueue {
  std::vector<am_Stratum::EventClass> records;
};

std::string OrElse(std::string text, const char* fallback) {
  return text.empty() ? fallback : std::move(text);
}

void Report(AnalyticsService& analytics, const am_Stratum::EventClass& record) {
  if (record.Label.empty()) return;
  if (record.Type == am_Stratum::Types::Error) return analytics.ReportError(record.Label, record.value);
  analytics.ReportEvent(record.Label, record.key, record.value);
}

/// Sends an event that a scene describes, at a moment of its own life or when it is called.
class am_EventComponent : public Component {
 public:
  enum class SendType { onStart, onEnable, onDisable, onCall };

  std::string id;                      ///< The cap counts by it; there is none while it is empty.
  std::string Group1, Group2, Group3;  ///< Label, key and value.
  SendType sendType = SendType::onStart;
  int maxCalsPerSession = 0;

  void SendCurrent() { Call(Group1, Group2, Group3); }
  void SendCurrentWithG1U(const std::string& text) { Call(text, Group2, Group3); }
  void SendCurrentWithG2U(const std::string& text) { Call(Group1, text, Group3); }
  void SendCurrentWithG3U(const std::string& text) { Call(Group1, Group2, text); }

 private:
  void OnCreate() override { SendAt(SendType::onStart); }
  void OnEnable() override { SendAt(SendType::onEnable); }
  void OnDisable() override { SendAt(SendType::onDisable); }

  void SendAt(SendType moment) {
    if (sendType == moment) SendCurrent();
  }

  void Call(const std::string& label, const std::string& key, const std::string& value) {
    if (!id.empty()) {
      int& sent = calledEvents_[id];
      if (maxCalsPerSession > 0 && sent >= maxCalsPerSession) return;
      ++sent;
    }
    am_Stratum::Event(label, key, value);
  }

  std::map<std::string, int> calledEvents_;
};

}  // namespace

void am_Stratum::Event(std::string label, std::string key, std::string value) {
  state<AnalyticsQueue>().records.push_back(
      {std::move(label), Types::Event, OrElse(std::move(key), "event"), OrElse(std::move(value), "event")});
}

void am_Stratum::Error(std::string condition, std::string text) {
  EventClass record{OrElse(std::move(condition), "Unknown custom error"), Types::Error, "error",
                    OrElse(std::move(text), "No Info")};
  auto& records = state<AnalyticsQueue>().records;
  if (std::ranges::find(records, record) == records.end()) records.push_back(std::move(record));
}

const std::vector<am_Stratum::EventClass>& am_Stratum::Queue() {
  return state<AnalyticsQueue>().records;
}

void am_Stratum::OnCreate() {
  countdown_ = SendingTimer;
  auto* analytics = FindService<AnalyticsService>();
  if (!analytics) return;
  analytics->WhenActivated(Bind(this, [this] {
    Activated = true;
    Event("Users", "Device", Device::UniqueId());
  }));
}

void am_Stratum::OnFrame() {
  if (Activated && countdown_ <= 0) {
    countdown_ = SendingTimer;
    if (auto& records = state<AnalyticsQueue>().records; !records.empty()) {
      const EventClass record = std::move(records.front());
      records.erase(records.begin());
      Report(service<AnalyticsService>(), record);
    }
  }
  countdown_ -= DeltaTime();
}

ZV_DESCRIBE(am_Stratum, Component) {
  ZV_FIELDS(SendingTimer);
}

ZV_ENUM(am_EventComponent::SendType, onStart, onEnable, onDisable, onCall);

ZV_DESCRIBE(am_EventComponent, Component) {
  ZV_FIELDS(id, Group1, Group2, Group3, sendType, maxCalsPerSession);
  ZV_OPERATIONS(SendCurrent, SendCurrentWithG1U, SendCurrentWithG2U, SendCurrentWithG3U);
}

}  // namespace zv
