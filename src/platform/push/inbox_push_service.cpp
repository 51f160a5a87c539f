/*
 * Delivers push messages from JSON files in a folder. Subscribing starts one pass: background work
 * parses the files into a shared list, and the second callback hands that list to the receiver. A
 * file that comes later waits for the next call of Subscribe.
 */
#include <fmt/format.h>

#include <set>

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/files.hpp"
#include "platform/device/device.hpp"
#include "platform/push/push_service.hpp"

namespace zv {

ZV_DESCRIBE(PushMessage::Notification) {
  ZV_FIELDS(title, titleLocalizationKey, body);
}

ZV_DESCRIBE(PushMessage) {
  ZV_FIELDS(collapseKey, error, errorDescription, messageId, messageType, notificationOpened, priority,
            rawData, to, data, link, timeToLive, notification);
}

namespace {

namespace fs = std::filesystem;

std::vector<PushMessage> TakeMessages(const fs::path& inbox) {
  std::error_code ignored;
  // A directory is listed in no certain order, so the set sorts by name; as text, 10.json comes
  // before 9.json. It also lets the listing end before files are removed.
  std::set<fs::path> files;
  for (const auto& entry : fs::directory_iterator(inbox, ignored)) {
    if (entry.path().extension() == ".json") files.insert(entry.path());
  }
  std::vector<PushMessage> messages;
  for (const fs::path& file : files) {
    try {
      messages.push_back(FromValue<PushMessage>(ParseJson(ReadTextFile(file).value_or(""))));
      // Reached only when parsing succeeded, so a bad file stays and is tried again in the next
      // pass.
      fs::remove(file, ignored);
    } catch (const DataError& error) {
      Log::Warning(fmt::format("{} is no push message: {}", file.string(), error.what()));
    }
  }
  return messages;
}

/// The push service of a desktop.
class InboxPushService final : public PushService {
 public:
  // The token is new with each call, and comes before Initialize returns.
  void Initialize(std::function<void(const std::string&)> onToken) override { onToken(RandomIdentifier()); }

  void Subscribe(std::function<void(const PushMessage&)> onMessage) override {
    const auto messages = std::make_shared<std::vector<PushMessage>>();
    app().RunInBackground(
        [messages, inbox = app().Config().dataDir / "push-inbox"] { *messages = TakeMessages(inbox); },
        [messages, onMessage = std::move(onMessage)] {
          for (const PushMessage& message : *messages) onMessage(message);
        });
  }
};

}  // namespace

std::shared_ptr<PushService> MakeInboxPushService() {
  return std::make_shared<InboxPushService>();
}

}  // namespace zv
