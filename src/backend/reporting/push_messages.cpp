/*
 * Gets a push token for the device, keeps it in the stored settings and reports to the server. The
 * scene component waits for the hub event "UserInfoSended" and then calls Init, which either takes
 * a token stored before or asks the push service for one. A token from the service goes through
 * TakeToken, which stores it, sends the request and starts the message receiver. The hub switch
 * leads back into Init when turned on, and resets the token to "0" when turned off.
 */
#include "backend/reporting/push_messages.hpp"

#include <fmt/format.h>

#include "backend/http/http_client.hpp"
#include "engine/core/describe.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "platform/push/push_service.hpp"

namespace zv {

ZV_DESCRIBE(cm_Initializator, Component) {}

namespace {

constexpr const char* kTokenKey = "PushToken";
constexpr const char* kEnabledKey = "PushEnable";
constexpr const char* kSwitchEvent = "PushNotificationsEnabled";
constexpr const char* kNoToken = "0";

/// Holds the token, and owns the hub listener.
struct Push : Tracked {
  std::string userToken = kNoToken;
};

bool PushEnabled() {
  // A device that has never stored the switch counts as on.
  return StoredSettings::GetInt(kEnabledKey, 1) != 0;
}

void TakeToken(const std::string& token) {
  // The token comes by callback, so the player may have switched messages off since Init asked for
  // it; a late token is then dropped.
  if (!PushEnabled()) return;
  state<Push>().userToken = token;
  Debugger::Log("<cm_Main> [Init] Initialized. Token: (hidden)");
  StoredSettings::SetString(kTokenKey, token);
  hnet_Main::Send(RequestTypes::SendPushToken, nullptr);
  cm_Main::MessageReceiver();
}

void LogMessage(const PushMessage& message) {
  const auto log = [](const char* label, const std::any& value) { Debugger::Log(label + ToText(value)); };
  log("msg.CollapseKey ", message.collapseKey);
  log("msg.Error ", message.error);
  log("msg.ErrorDescription ", message.errorDescription);
  log("msg.MessageId ", message.messageId);
  log("msg.MessageType ", message.messageType);
  log("msg.NotificationOpened ", message.notificationOpened);
  log("msg.Priority ", message.priority);
  log("msg.RawData ", message.rawData);
  // The device's own token is kept out of the log, as in TakeToken.
  log("msg.TO ", message.to == cm_Main::UserToken() ? std::string("(this device)") : message.to);
  for (const auto& [key, value] : message.data)
    Debugger::Log(fmt::format("data key: {} data value: {}", key, value));
  log("msg.link ", message.link);
  log("msg.TimeToLive ", message.timeToLive);
  if (!message.notification) return;
  log("msg.Notification.Title ", message.notification->title);
  log("msg.TitleLocalizationKey ", message.notification->titleLocalizationKey);
  log("msg.Body ", message.notification->body);
}

}  // namespace

void cm_Main::Init() {
  Debugger::Log("<cm_Main> [Init] Start Initialization");
  auto& push = state<Push>();
  // Init runs again whenever the switch is turned on, so the old listener goes first; otherwise
  // one event could run ChangeSettings twice.
  ges_Main::RemoveListener(kSwitchEvent, &push);
  ges_Main::AddListener(kSwitchEvent, &push, [](const Args& args, const auto&) { ChangeSettings(args); });
  if (!PushEnabled()) return;
  // With a stored token the service isn't asked for one, and Init sends nothing to the server.
  if (StoredSettings::HasKey(kTokenKey)) {
    Debugger::Log("<cm_Main> [Init] Initialized with old saved token.");
    push.userToken = StoredSettings::GetString(kTokenKey);
    return MessageReceiver();
  }
  Debugger::Log("<cm_Main> [Init] Initializing the push service");
  service<PushService>().Initialize(TakeToken);
}

void cm_Main::ChangeSettings(const Args& args) {
  // An empty list, or a first argument of another type, gives null and changes nothing.
  const bool* enabled = args.empty() ? nullptr : std::any_cast<bool>(&args.front());
  if (!enabled) return;
  Debugger::Log("<cm_Main> [ChangeSettings] Current state " + ToText(args.front()));
  StoredSettings::SetInt(kEnabledKey, *enabled ? 1 : 0);
  if (*enabled) return Init();
  state<Push>().userToken = kNoToken;
  StoredSettings::DeleteKey(kTokenKey);
  hnet_Main::Send(RequestTypes::SendPushToken, nullptr);
}

void cm_Main::MessageReceiver() {
  service<PushService>().Subscribe(LogMessage);
  Debugger::Log("<cm_Main> [MessageReceiver] Receiver Loaded.");
}

const std::string& cm_Main::UserToken() {
  return state<Push>().userToken;
}

void cm_Initializator::OnCreate() {
  KeepAcrossScenes::Activate(object);
  ges_Main::AddListener("UserInfoSended", this, [this](const Args&, const auto&) {
    if (object->IsBeingDestroyed()) return;
    cm_Main::Init();
    KeepAcrossScenes::Destroy(object);
  });
}

}  // namespace zv
