/*
 * Shows short texts in a fixed set of reused rows. Hub events and direct calls go through
 * sm_UIMain to the controller that registered itself in OnStart. A row moves from
 * InnactiveMessages to ActiveMessages when it gets a text and back when its time runs out. Texts
 * that find no free row wait in Queue, which the controller's OnFrame drains.
 */
#include "foundation/ui/line_notices.hpp"

#include "engine/core/describe.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {
namespace {

constexpr const char* kFinishKey = "UserFinishedMap";
constexpr const char* kChatKey = "GetChatMessage";
/// Beyond this many waiting texts the oldest goes. Texts come from other players, and in a flood the newest
/// would otherwise wait ever longer; this many wait some rows' time at most.
constexpr std::size_t kMostWaiting = 8;

struct LineNoticeState : Tracked {
  Ref<sm_UIController> controller;
};

void UserFinishedMap(const Args& args, const std::string&) {
  const std::string text = ToText(args.at(0)) + " finished in " + ToText(args.at(1));
  sm_UIMain::ActivateMessage(text);
  Debugger::Log("<sm_UIController> [UserFinishedMap]  " + text);
}

void GetChatMessage(const Args& args, const std::string&) {
  sm_UIMain::ActivateMessage(ToText(args.at(0)) + ": " + ToText(args.at(1)));
}

}  // namespace

void sm_UIMessageController::OnFrame() {
  timeLeft_ -= DeltaTime();
  if (timeLeft_ <= 0) sm_UIMain::DeactivateMessage(this);
}

void sm_UIController::OnStart() {
  sm_UIMain::Init(this);
  // This also fills InnactiveMessages, which starts empty; until then no row counts as free.
  for (const auto& row : MessageGOList) HideMessage(row);
}

void sm_UIController::OnFrame() {
  // Takes at most one waiting text a frame, and removes it only once a row has accepted it.
  if (!Queue.empty() && ShowMessage(Queue.front(), true)) Queue.pop_front();
}

void sm_UIController::OnDestroy() {
  // Another controller may have registered since, and its listeners must survive the end of this
  // one.
  if (sm_UIMain::Controller() == this) sm_UIMain::DeInit();
}

bool sm_UIController::ShowMessage(const std::string& text, bool fromQueue) {
  if (InnactiveMessages.empty()) {
    // The text is still at the front of Queue, so adding it again would double it.
    if (fromQueue) return false;
    if (Queue.size() >= kMostWaiting) Queue.pop_front();
    Queue.push_back(text);
    return false;
  }
  const auto row = ActiveMessages.emplace_back(InnactiveMessages.front());
  InnactiveMessages.pop_front();
  // Names and chat lines come from other players.
  row->TextComponent->literal = true;
  row->TextComponent->text = text;
  row->object->SetSiblingIndex(0);
  // Comes after the text is set; the row's OnEnable then gives it its full ShowTimer again.
  row->object->SetActive(true);
  return true;
}

void sm_UIController::HideMessage(sm_UIMessageController* row) {
  // Finds nothing for the rows that OnStart hides, as they were never active.
  std::erase_if(ActiveMessages, [&](const auto& active) { return active.Get() == row; });
  InnactiveMessages.emplace_back(row);
  row->object->SetActive(false);
}

void sm_UIMain::Init(sm_UIController* controller) {
  // Drops the listeners of an earlier controller, so that one event doesn't show two notices.
  DeInit();
  auto& notices = state<LineNoticeState>();
  notices.controller = controller;
  ges_Main::AddListener(kFinishKey, &notices, UserFinishedMap);
  ges_Main::AddListener(kChatKey, &notices, GetChatMessage);
}

void sm_UIMain::DeInit() {
  auto& notices = state<LineNoticeState>();
  // Clearing the controller and testing the old one in one step makes a repeated call harmless to
  // the listeners.
  if (!std::exchange(notices.controller, nullptr)) return;
  ges_Main::RemoveListener(kFinishKey, &notices);
  ges_Main::RemoveListener(kChatKey, &notices);
}

sm_UIController* sm_UIMain::Controller() {
  return state<LineNoticeState>().controller;
}

void sm_UIMain::ActivateMessage(const std::string& text) {
  if (Controller()) Controller()->ShowMessage(text);
}

void sm_UIMain::DeactivateMessage(sm_UIMessageController* row) {
  if (Controller()) Controller()->HideMessage(row);
}

ZV_DESCRIBE(sm_UIMessageController, Component) {
  ZV_FIELDS(ShowTimer, TextComponent);
}

ZV_DESCRIBE(sm_UIController, Component) {
  ZV_FIELDS(MessageGOList);
}

ZV_DESCRIBE(sm_Component, Component) {
  ZV_OPERATIONS(CallCustomMessage);
}

}  // namespace zv
