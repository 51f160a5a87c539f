#pragma once

#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/ui/show_hide_window.hpp"

namespace zv {

/// What a pop-up's button or its closing does. Pop-ups outlive scenes: Bind it to whatever it uses.
using MessageDelegate = std::function<void()>;

/// A call by name that a button's view gets when it is built.
struct ButtonActionMessage {
  enum class Options { requireReceiver, dontRequireReceiver };

  std::string methodName;
  std::any value;  ///< Empty for an operation without a parameter.
  Options options = Options::requireReceiver;
};

/// One button of a pop-up.
struct MessageButton {
  std::optional<std::string> name;
  MessageDelegate messageDelegate;
  bool isCloseButton = false;  ///< It closes the pop-up, close action and all, before its own action runs.
  Color color{0, 1, 1, 1};
  Color textColor{1, 1, 1, 1};
  Asset<Sprite> icon;
  std::vector<ButtonActionMessage> optionalActionMessages;
};

/// The view of a MessageButton.
class InfoMesButtonUI : public Component {
 public:
  Ref<Text> valueField;
  Ref<Button> button;
  Ref<Image> myRenderer;
  Ref<Image> valueIcon;
};

/// Base of every pop-up: a header, a message, buttons, and a close button that may count down first.
class InfoPopUP : public ShowHideWindow {
 public:
  Ref<Text> headerField;
  Ref<Text> messageField;
  Ref<Object> buttonsParent;  ///< Its first child is never used as a button.
  Ref<Object> buttonTemplate;
  Ref<Object> closeButton;
  Ref<Button> closeButtonInf;
  Ref<Object> closeActivateTimerObject;
  Ref<Text> closeActivateTimer;
  bool closeAllowed = true;
  MessageDelegate closeDelegate;

  void Initialize(const std::string& header, const std::string& message,
                  const std::vector<MessageButton>& messageButtons, MessageDelegate closeButtonDel,
                  float closeDisableTime, const Args& additionalInfo);
  /// Runs the close action and destroys the pop-up. Without `force`, only once closing is allowed.
  void Close(bool force = false);
  /// Gets the caller's extra arguments.
  virtual void UpdateFunctionality(const Args& /*infos*/) {}

 private:
  Routine CountDownToClosing(float closeDisableTime, bool offersClose);
  void ShowButtons(const std::vector<MessageButton>& messageButtons);
  void FillButton(InfoMesButtonUI& view, const MessageButton& button);

  bool closed_ = false;
};

/// Marks the canvas that pop-ups and panels are put on. It lasts across scenes.
class MessageCanvasMarker : public Component {
 public:
  Ref<Object> loadPanel;

  static MessageCanvasMarker* Instance();
  void EnableLoadScreen() { loadPanel->SetActive(true); }
  void DisableLoadScreen() { loadPanel->SetActive(false); }

  /// Before the screens, so that a pop-up gets the back key first.
  int Order() const override { return -100; }

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// Opens pop-ups. Each opens on top of those that are open.
class MessageManager : public Component {
 public:
  /// Without `closeButtonDel` the pop-up has no close button. A missing template is logged.
  static void GenerateMessage(const std::string& header, const std::string& message,
                              const std::vector<MessageButton>& messageButtons,
                              MessageDelegate closeButtonDel, float closeDisableTime,
                              const std::string& popUpName, const Args& additionalInfo = {});

  static Object* MesCanvas();
  static const std::string& LastPopUpRequested();
  /// The pop-up opened last, while it is open.
  static InfoPopUP* LastPopUp();
  /// This frame's back key went to a pop-up, a panel or a text field, and screens must leave it alone.
  static bool BackKeyTaken();

 private:
  void OnCreate() override;
};

/// Puts packaged panels on the message canvas.
class UIPanelLoader : public Component {
 public:
  std::string panelPath;

  /// Null when there is no such template.
  static Object* Load(const std::string& path);
  void Load() const { Load(panelPath); }
  void Close() const { object->Destroy(); }
};

}  // namespace zv
