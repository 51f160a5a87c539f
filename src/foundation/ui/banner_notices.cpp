/*
 * Shows queued notices on a banner, each for its own time. Send appends to the queue of the
 * CasualMessages_Main instance, and the banner registers itself as the view when it is created.
 * OnFrame works on the front notice until its time is up, and notices stay queued while there is
 * no view.
 */
#include "foundation/ui/banner_notices.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {

void CasualMessages_Component::OnCreate() {
  if (!animator) animator = object->Get<Animator>();
  CasualMessages_Main::Attach(this);
}

void CasualMessages_Component::Show(const CasualMessage& message) const {
  animator->SetBool("Show", true);
  HeaderText->text = message.Header;
  MessageText->text = message.Message;
}

CasualMessages_Main* CasualMessages_Main::Instance() {
  return FindInstance<CasualMessages_Main>();
}

void CasualMessages_Main::Send(std::string header, std::string message, float timer) {
  if (!Instance()) return Log::Error("Can't Send Message, Instance of CasualMessages_Main is null");
  Instance()->messages_.push_back({std::move(header), std::move(message), timer});
}

void CasualMessages_Main::Attach(CasualMessages_Component* view) {
  // Without an instance the view is not remembered, so the main component has to exist before the
  // banner is created.
  if (Instance()) Instance()->view_ = view;
}

void CasualMessages_Main::OnCreate() {
  KeepAcrossScenes::Activate(object);
}

void CasualMessages_Main::OnFrame() {
  if (!view_ || messages_.empty()) return;
  CasualMessage& current = messages_.front();
  if (current.State == CasualMessage::MessageState::None) {
    view_->Show(current);
    timer_ = current.Timer;
    current.State = CasualMessage::MessageState::Showing;
  }
  // Counts the showing frame too, so a Timer of 0 hides the banner in the frame that showed it.
  timer_ -= DeltaTime();
  if (timer_ > 0) return;
  view_->Hide();
  messages_.pop_front();
}

ZV_DESCRIBE(CasualMessages_Component, Component) {
  ZV_FIELDS(Icon, HeaderText, MessageText, animator);
}

ZV_DESCRIBE(CasualMessages_Main, Component) {
  ZV_OPERATIONS(Send);
}

}  // namespace zv
