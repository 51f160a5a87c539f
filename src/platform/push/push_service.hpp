#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zv {

/// A message that was pushed to this device.
struct PushMessage {
  /// The part that is meant to be shown.
  struct Notification {
    std::string title;
    std::string titleLocalizationKey;
    std::string body;
  };

  std::string collapseKey;
  std::string error;
  std::string errorDescription;
  std::string messageId;
  std::string messageType;
  bool notificationOpened = false;
  std::string priority;
  std::string rawData;
  std::string to;
  std::map<std::string, std::string> data;
  std::string link;
  int timeToLive = 0;  ///< Seconds.
  std::optional<Notification> notification;
};

/// The platform's push messages. Callbacks come on the main thread.
class PushService {
 public:
  virtual ~PushService() = default;
  /// Registers the device, and hands over the token by which messages reach it.
  virtual void Initialize(std::function<void(const std::string& token)> onToken) = 0;
  /// Replaces the receiver of messages.
  virtual void Subscribe(std::function<void(const PushMessage&)> onMessage) = 0;
};

/// Gives out random tokens. Its messages are the JSON files that wait in "push-inbox" in the data folder
/// when a receiver subscribes; a delivered file is removed.
std::shared_ptr<PushService> MakeInboxPushService();

}  // namespace zv
