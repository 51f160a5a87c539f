#pragma once

#include "engine/ui/controls.hpp"

namespace zv {

struct Keystroke;

/// A line of text that the player edits. Writing `text` changes it silently; SetText tells the listeners.
class InputField : public Control {
 public:
  enum class Content { any, digits, password };

  InputField() { pressScale = 1; }

  std::string text;
  Content content = Content::any;
  int characterLimit = 256;  ///< Of what the player enters; 0 sets none.
  bool readOnly = false;
  bool keepFocus = false;   ///< Enter doesn't end the editing, as in a chat.
  Ref<Text> label;          ///< Shows the text, literally. Its parent should be a mask.
  Ref<Object> placeholder;  ///< Active while the text is empty.
  Ref<Object> whenFocused;
  Ref<Rect> caret;  ///< A child of the label.
  Event<std::string> onValueChanged;
  Event<std::string> onSubmit;   ///< On Enter.
  Event<std::string> onEndEdit;  ///< Whenever the editing ends.

  /// The field that has the keyboard, or null.
  static InputField* Focused();
  void Focus();
  void Unfocus();
  bool IsFocused() const { return Focused() == this; }
  void SetText(std::string words);
  void Clear() { SetText(""); }

  void OnClick(const Pointer& pointer) override;

 protected:
  void OnFrame() override;
  void Refresh() override;
  void OnDisable() override;

 private:
  void Submit();
  void Edit(const Keystroke& stroke);
  void Insert(std::u32string& characters, std::string_view typed);
  /// From the left of the label to the gap before that character.
  float CaretOffset(std::size_t index) const;

  std::size_t caretIndex_ = 0;
  double lastEditAt_ = 0;
};

}  // namespace zv
