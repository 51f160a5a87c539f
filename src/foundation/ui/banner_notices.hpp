#pragma once

#include <deque>

#include "engine/animation/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace zv {

/// A notice for the banner.
struct CasualMessage {
  enum class MessageState { None, Showing };

  std::string Header;
  std::string Message;
  float Timer = 0;  ///< Seconds on the screen.
  MessageState State = MessageState::None;
};

/// The banner. Its animator slides it in and out by the parameter "Show".
class CasualMessages_Component : public Component {
 public:
  Ref<Image> Icon;
  Ref<Text> HeaderText;
  Ref<Text> MessageText;
  Ref<Animator> animator;

  void Show(const CasualMessage& message) const;
  void Hide() const { animator->SetBool("Show", false); }

 private:
  void OnCreate() override;
};

/// Shows notices on the banner, one at a time and in order. It lasts across scenes.
class CasualMessages_Main : public Component {
 public:
  static CasualMessages_Main* Instance();
  static void Send(std::string header, std::string message, float timer);
  static void Attach(CasualMessages_Component* view);

 private:
  void OnCreate() override;
  void OnFrame() override;

  std::deque<CasualMessage> messages_;
  float timer_ = 0;
  Ref<CasualMessages_Component> view_;
};

}  // namespace zv
