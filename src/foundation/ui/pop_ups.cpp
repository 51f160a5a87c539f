/*
 * Builds pop-ups from templates on a shared canvas and runs them until they close. GenerateMessage
 * finds the canvas, opens the template under it and passes the content to InfoPopUP::Initialize,
 * which fills the texts, starts the close countdown and lays out the buttons. Closing buttons and
 * the back key both go through Close, which takes effect once. PopUpState holds what outlives a
 * single pop-up: the last name requested, the last pop-up opened and whether the back key is used
 * up.
 */
#include "foundation/ui/pop_ups.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {
namespace {

struct PopUpState {
  std::string lastPopUpRequested;
  Ref<InfoPopUP> messageObject;
  bool backKeyTaken = false;
};

// Accepts null, for parts that a template leaves out.
void Show(Object* optional, bool shown) {
  if (optional) optional->SetActive(shown);
}

InfoPopUP* Open(const std::string& popUpName) {
  const Object* original = LoadTemplate(popUpName);
  // Checked on the template, so that one without an InfoPopUP leaves no stray object on the
  // canvas.
  if (!original || !original->Get<InfoPopUP>()) return nullptr;
  Object* popUp = Instantiate(original, MessageManager::MesCanvas());
  popUp->SetActive(true);
  return popUp->Get<InfoPopUP>();
}

}  // namespace

void InfoPopUP::Initialize(const std::string& header, const std::string& message,
                           const std::vector<MessageButton>& messageButtons, MessageDelegate closeButtonDel,
                           float closeDisableTime, const Args& additionalInfo) {
  // The qualifier picks the helper above, even where a base class has a member called Show.
  zv::Show(closeActivateTimerObject, false);
  if (closeButton) {
    closeDelegate = std::move(closeButtonDel);
    // Tests the member and not closeButtonDel, which has just been moved from.
    StartRoutine(CountDownToClosing(closeDisableTime, closeDelegate != nullptr));
  }
  if (headerField) headerField->text = header;
  if (messageField) messageField->text = message;
  UpdateFunctionality(additionalInfo);
  if (buttonsParent) ShowButtons(messageButtons);
}

Routine InfoPopUP::CountDownToClosing(float closeDisableTime, bool offersClose) {
  closeAllowed = false;
  closeButton->SetActive(false);
  // Waits while at least a whole second is left. With 3, it loops until elapsed passes 2 and the
  // label counts 3, 2, 1; with less than 1 it doesn't wait at all.
  for (float elapsed = 0; closeDisableTime >= elapsed + 1;) {
    elapsed += DeltaTime();
    zv::Show(closeActivateTimerObject, true);
    if (closeActivateTimer) closeActivateTimer->text = std::to_string(RoundToInt(closeDisableTime - elapsed));
    co_await NextFrame();
  }
  zv::Show(closeActivateTimerObject, false);
  // Without a close action the button stays hidden, yet closing is allowed from here on, so code
  // can still call Close.
  closeButton->SetActive(offersClose);
  closeAllowed = true;
}

void InfoPopUP::ShowButtons(const std::vector<MessageButton>& messageButtons) {
  const std::vector<Object*> spare = buttonsParent->Children();
  for (Object* child : spare) child->SetActive(false);
  for (std::size_t i = 0; i < messageButtons.size(); ++i) {
    // Button i takes child i + 1, as the first child is left alone. With 3 children, buttons 0 and
    // 1 reuse the second and third, and button 2 gets a new view.
    Object* view = i + 1 < spare.size() ? spare[i + 1] : Instantiate(buttonTemplate, buttonsParent);
    view->SetActive(true);
    FillButton(*Ref<InfoMesButtonUI>(view->Get<InfoMesButtonUI>()), messageButtons[i]);
  }
}

void InfoPopUP::FillButton(InfoMesButtonUI& view, const MessageButton& button) {
  // A reused view may still carry a handler, which would run beside the new one.
  view.button->onClick.DisconnectAll();
  // Captures copies, because `button` refers to the caller's data and the click comes long after
  // this call.
  view.button->onClick.Connect(this, [this, closes = button.isCloseButton, action = button.messageDelegate] {
    // Two fingers can click in one frame, before the closed pop-up is gone.
    if (closed_) return;
    if (closes) Close(true);
    if (action) action();
  });
  view.myRenderer->color = button.color;
  if (view.valueIcon) {
    view.valueIcon->object->SetActive(static_cast<bool>(button.icon));
    view.valueIcon->sprite = button.icon;
  }
  if (view.valueField) {
    view.valueField->object->SetActive(button.name.has_value());
    view.valueField->text = button.name.value_or("");
    view.valueField->color = button.textColor;
  }
  for (const auto& [methodName, value, options] : button.optionalActionMessages) {
    // An empty value becomes a call with no arguments, not a call with one empty argument.
    const bool received = view.object->Send(methodName, value.has_value() ? Args(1, value) : Args());
    if (!received && options == ButtonActionMessage::Options::requireReceiver) {
      Debugger::Error("<InfoPopUP> [Initialize] The button has no receiver for " + methodName);
    }
  }
}

void InfoPopUP::Close(bool force) {
  // closed_ is set only if the first test lets the call through, so a refused Close doesn't block
  // a later one. Setting it before the delegate runs also stops the delegate from closing the
  // pop-up again.
  if ((!closeAllowed && !force) || std::exchange(closed_, true)) return;
  object->Destroy();
  if (closeDelegate) closeDelegate();
}

MessageCanvasMarker* MessageCanvasMarker::Instance() {
  return FindInstance<MessageCanvasMarker>();
}

void MessageCanvasMarker::OnStart() {
  KeepAcrossScenes::Activate(object);
}

void MessageCanvasMarker::OnFrame() {
  bool& taken = state<PopUpState>().backKeyTaken;
  // Written anew in each frame. During text entry the key counts as taken, but no window closes.
  taken = Input::Pressed(Key::escape) && Input::TextEntry();
  if (!Input::Pressed(Key::escape) || taken) return;
  const auto& windows = object->Children();
  // Searches from the back, because the last active child lies on top.
  const auto top = std::find_if(windows.rbegin(), windows.rend(), std::mem_fn(&Object::ActiveSelf));
  // Any active child takes the key, even if nothing closes below, as with a pop-up whose close
  // button is still hidden by the countdown.
  taken = top != windows.rend();
  auto* window = taken ? (*top)->Get<ShowHideWindow>() : nullptr;
  // A pop-up goes as its close button would take it; a window without one scales out.
  if (auto* popUp = dynamic_cast<InfoPopUP*>(window)) {
    if (popUp->closeButton && popUp->closeButton->ActiveSelf()) popUp->Close();
  } else if (window) {
    window->Hide();
  }
}

bool MessageManager::BackKeyTaken() {
  return state<PopUpState>().backKeyTaken;
}

void MessageManager::OnCreate() {
  KeepAcrossScenes::Activate(object);
}

void MessageManager::GenerateMessage(const std::string& header, const std::string& message,
                                     const std::vector<MessageButton>& messageButtons,
                                     MessageDelegate closeButtonDel, float closeDisableTime,
                                     const std::string& popUpName, const Args& additionalInfo) {
  MessageCanvasMarker* canvas = MessageCanvasMarker::Instance();
  if (!canvas)
    return Debugger::Error("<MessageManager> [GenerateMessage] No message canvas for " + popUpName);
  auto& popUps = state<PopUpState>();
  canvas->EnableLoadScreen();
  // Stored before the template is opened, so it also names one that turns out to be missing.
  popUps.lastPopUpRequested = popUpName;
  InfoPopUP* popUp = Open(popUpName);
  // Comes before the null check, or a missing template would leave the load screen up.
  canvas->DisableLoadScreen();
  if (!popUp) return Debugger::Error("<MessageManager> [GenerateMessage] No pop-up template " + popUpName);
  // Set before Initialize, so that an UpdateFunctionality override already finds this pop-up
  // through LastPopUp.
  popUps.messageObject = popUp;
  popUp->Initialize(header, message, messageButtons, std::move(closeButtonDel), closeDisableTime,
                    additionalInfo);
}

Object* MessageManager::MesCanvas() {
  const MessageCanvasMarker* canvas = MessageCanvasMarker::Instance();
  return canvas ? canvas->object : nullptr;
}

const std::string& MessageManager::LastPopUpRequested() {
  return state<PopUpState>().lastPopUpRequested;
}

InfoPopUP* MessageManager::LastPopUp() {
  return state<PopUpState>().messageObject;
}

Object* UIPanelLoader::Load(const std::string& path) {
  const Object* panel = LoadTemplate(path);
  return panel ? Instantiate(panel, MessageManager::MesCanvas()) : nullptr;
}

ZV_DESCRIBE(InfoMesButtonUI, Component) {
  ZV_FIELDS(valueField, button, myRenderer, valueIcon);
}

ZV_DESCRIBE(InfoPopUP, ShowHideWindow) {
  ZV_FIELDS(headerField, messageField, buttonsParent, buttonTemplate, closeButton, closeButtonInf,
            closeActivateTimerObject, closeActivateTimer, closeAllowed);
  ZV_OPERATIONS(Close);
  // Adds the form without an argument, since a default argument is not part of a function's type.
  type.Operation("Close", [](InfoPopUP& popUp) { popUp.Close(); });
}

ZV_DESCRIBE(MessageCanvasMarker, Component) {
  ZV_FIELDS(loadPanel);
  ZV_OPERATIONS(EnableLoadScreen, DisableLoadScreen);
}

ZV_DESCRIBE(MessageManager, Component) {}

ZV_DESCRIBE(UIPanelLoader, Component) {
  type.Field("panelPath", &UIPanelLoader::panelPath).Names("template");
  ZV_OPERATIONS(Close);
  // Lambdas tell the two overloads apart: without an argument panelPath is loaded, with a string
  // that path.
  type.Operation("Load", [](UIPanelLoader& loader) { loader.Load(); });
  type.Operation("Load", [](UIPanelLoader&, const std::string& path) { UIPanelLoader::Load(path); });
}

}  // namespace zv
