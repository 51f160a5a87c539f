#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// Registers the device for push messages and tells the server its token.
class cm_Main {
 public:
  static void Init();
  /// Hears the hub key "PushNotificationsEnabled", whose first argument is a bool.
  static void ChangeSettings(const Args& args);
  /// Logs the messages that arrive from now on.
  static void MessageReceiver();
  /// "0" while push messages are off.
  static const std::string& UserToken();
};

/// Starts push messaging once the player's record has reached the server, and then goes away.
class cm_Initializator : public Component {
 protected:
  void OnCreate() override;
};

}  // namespace zv
