#pragma once

#include <deque>

#include "engine/ui/text.hpp"

// The one-line notices of the run screen: finishes of other players and chat lines.
namespace zv {

/// A row that frees itself when its time is up.
class sm_UIMessageController : public Component {
 public:
  float ShowTimer = 7;
  Ref<Text> TextComponent;

 private:
  void OnEnable() override { timeLeft_ = ShowTimer; }
  void OnFrame() override;

  float timeLeft_ = 0;
};

/// The stack of rows, newest on top, and the newest few texts that wait for a free one.
class sm_UIController : public Component {
 public:
  std::vector<Ref<sm_UIMessageController>> MessageGOList;

  /// False when no row is free.
  bool ShowMessage(const std::string& text, bool fromQueue = false);
  void HideMessage(sm_UIMessageController* row);

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  std::deque<Ref<sm_UIMessageController>> InnactiveMessages;
  std::vector<Ref<sm_UIMessageController>> ActiveMessages;
  std::deque<std::string> Queue;
};

/// Shows notices while a run screen is up, and drops them at other times. It also shows the hub's
/// "UserFinishedMap" (nick name, time) and "GetChatMessage" (sender, text), all std::string.
class sm_UIMain {
 public:
  static void Init(sm_UIController* controller);
  static void DeInit();
  static sm_UIController* Controller();
  static void ActivateMessage(const std::string& text);
  static void DeactivateMessage(sm_UIMessageController* row);
};

/// Lets a scene show a notice.
class sm_Component : public Component {
 public:
  static void CallCustomMessage(const std::string& message) { sm_UIMain::ActivateMessage(message); }
};

}  // namespace zv
