#pragma once

#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"

namespace zv {

/// The chat's panel: the history, a line to write in, and the switch.
class ChatUI : public Component {
 public:
  Ref<InputField> userMessageField;
  Ref<Text> messagesField;
  Ref<ScrollView> scrollRect;
  Ref<Object> emptyHint;  ///< Shown while nothing has been said.
  Event<> onActivate;
  Event<> onDeactivate;
  Event<> onNotAvailable;
  std::vector<Color> usersColors;  ///< For names, by actor number; the list repeats.

  void SendMessage();
  void Activate(bool state);

 private:
  void OnStart() override;
  void OnLateFrame() override;
  void UpdatePanel();
  void ShowHistory();
  Color ColorOf(int actor) const;

  bool scrollPending_ = false;
};

/// Chat from the keyboard in the middle of a run: Enter brings the panel up with the cursor in its line, and
/// the panel goes again when that line is sent or left.
class ChatShortcut : public Component {
 public:
  Ref<Object> chatCanvas;
  Ref<InputField> field;
  Ref<Object> hint;  ///< Shown to a player with a mouse while the panel is away and others are there.

 private:
  void OnLateFrame() override;

  bool opened_ = false;
};

}  // namespace zv
