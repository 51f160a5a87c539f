/*
 * Turns the frame's keystrokes into edits of one line of text, stored as UTF-8 but edited by code
 * point. One shared record names the field that has the keyboard: Focus claims it, Unfocus gives
 * it up, and OnFrame does nothing for the other fields. Each stroke goes to Submit or to Edit,
 * which changes a decoded copy and hands it to SetText; that refreshes the label and tells the
 * listeners.
 */
#include "engine/ui/input_field.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/desktop.hpp"
#include "engine/input/input.hpp"

namespace zv {
namespace {

constexpr char32_t kBullet = 0x2022;
constexpr double kBlinkSeconds = 1.06;
constexpr float kCaretRoom = 4;

/// Who has the keyboard.
struct KeyboardFocus {
  Ref<InputField> field;
};

}  // namespace

ZV_ENUM(InputField::Content, any, digits, password);

ZV_DESCRIBE(InputField, Control) {
  ZV_FIELDS(text, content, characterLimit, readOnly, keepFocus, label, placeholder, whenFocused, caret,
            onValueChanged, onSubmit, onEndEdit);
  ZV_OPERATIONS(Focus, Unfocus, SetText, Clear);
}

InputField* InputField::Focused() {
  return state<KeyboardFocus>().field;
}

void InputField::Focus() {
  if (IsFocused() || readOnly || !IsInteractable()) return;
  // The other field lets go first, so that its SetTextEntry(false) can't undo the call below.
  if (InputField* other = Focused()) other->Unfocus();
  state<KeyboardFocus>().field = this;
  Input::SetTextEntry(true);
  caretIndex_ = DecodeUtf8(text).size();
  lastEditAt_ = app().time.unscaledNow;
  EventSystem::Pressed().Connect(this, [this](const Object* hit) {
    if (!hit || !hit->IsInside(object)) Unfocus();
  });
}

void InputField::Unfocus() {
  if (!IsFocused()) return;
  // Cleared before onEndEdit runs, so a listener may focus a field again, and a repeated Unfocus
  // does nothing.
  state<KeyboardFocus>().field = nullptr;
  Input::SetTextEntry(false);
  EventSystem::Pressed().Disconnect(this);
  if (IsLive()) onEndEdit.Invoke(text);
}

void InputField::SetText(std::string words) {
  // Strokes that only move the caret end here, without an event.
  if (words == text) return;
  text = std::move(words);
  Refresh();
  onValueChanged.Invoke(text);
}

void InputField::OnClick(const Pointer& pointer) {
  Control::OnClick(pointer);
  // The click that brings the focus leaves the caret at the end; only later clicks place it.
  const bool hadFocus = IsFocused();
  Focus();
  if (!hadFocus || !label) return;
  const Rect& rect = label->GetRect();
  const float x = rect.FromScreen(pointer.position).x - rect.LocalArea().min.x;
  const std::size_t length = DecodeUtf8(text).size();
  caretIndex_ = 0;
  // Passes each character whose middle lies left of the click. With gaps at 0, 10 and 20, a click
  // at 13 is past 5 but not 15, so the caret lands in gap 1.
  while (caretIndex_ < length && (CaretOffset(caretIndex_) + CaretOffset(caretIndex_ + 1)) / 2 < x)
    ++caretIndex_;
}

void InputField::OnFrame() {
  if (!IsFocused()) return;
  if (Input::Pressed(Key::escape) || !IsInteractable()) return Unfocus();
  for (const Keystroke& stroke : std::vector(Input::Keystrokes())) {
    // Submit or a listener can end the editing midway; the strokes that remain are then dropped.
    if (!IsFocused()) break;
    lastEditAt_ = app().time.unscaledNow;
    stroke.key == Key::enter ? Submit() : Edit(stroke);
  }
}

void InputField::Submit() {
  // Listeners therefore hear onEndEdit before onSubmit.
  if (!keepFocus) Unfocus();
  onSubmit.Invoke(text);
}

void InputField::Edit(const Keystroke& stroke) {
  std::u32string characters = DecodeUtf8(text);
  // `text` can be written from outside, so the index may be past its end. `at` is the caret
  // itself, and moves along when Insert advances it.
  std::size_t& at = caretIndex_ = std::min(caretIndex_, characters.size());
  Insert(characters, stroke.control && stroke.key == Key::v ? Desktop::Clipboard() : stroke.text);
  if (stroke.control && stroke.key == Key::c && content != Content::password) Desktop::SetClipboard(text);
  if (stroke.key == Key::backspace && at > 0) {
    // With control, everything before the caret goes.
    const std::size_t count = stroke.control ? at : 1;
    characters.erase(at -= count, count);
  }
  if (stroke.key == Key::del) characters.erase(at, 1);
  if (stroke.key == Key::left && at > 0) --at;
  if (stroke.key == Key::right && at < characters.size()) ++at;
  if (stroke.key == Key::home) at = 0;
  if (stroke.key == Key::end) at = characters.size();
  SetText(EncodeUtf8(characters));
}

void InputField::Insert(std::u32string& characters, std::string_view typed) {
  for (const char32_t character : DecodeUtf8(typed)) {
    // Counts characters, not bytes. A paste that is too long is cut off here, while text already
    // over the limit stays.
    if (characterLimit > 0 && std::ssize(characters) >= characterLimit) return;
    const bool isDigit = character >= '0' && character <= '9';
    if (character < ' ' || (content == Content::digits && !isDigit)) continue;
    characters.insert(caretIndex_++, 1, character);
  }
}

float InputField::CaretOffset(std::size_t index) const {
  const TextBlock& block = label->Block();
  return index < block.letters.size() ? block.letters[index].pen.x : block.end.x;
}

void InputField::Refresh() {
  const bool focused = IsFocused();
  if (placeholder) placeholder->SetActive(text.empty());
  if (whenFocused) whenFocused->SetActive(focused);
  if (caret) {
    // Counted from the last stroke, so the caret shows for the first 0.53 seconds after it.
    const double sinceEdit = app().time.unscaledNow - lastEditAt_;
    caret->object->SetActive(focused && std::fmod(sinceEdit, kBlinkSeconds) < kBlinkSeconds / 2);
  }
  if (!label) return;
  label->literal = true;
  // One bullet per character keeps caret indices valid for the masked text.
  label->text =
      content == Content::password ? EncodeUtf8(std::u32string(DecodeUtf8(text).size(), kBullet)) : text;

  // A long text slides under the mask, so that the caret stays in view.
  Rect& rect = label->GetRect();
  if (!focused) {
    rect.pos.x = 0;
    return;
  }
  const float x = CaretOffset(caretIndex_);
  // Never negative, since the clamp below needs its lower bound, -x, to be no greater than room -
  // x.
  const float room = std::max(rect.Width() - kCaretRoom, 0.0f);
  // With room 100 and a caret at the text's end, 150, the label moves to -50; a caret back at 20
  // then brings it to -20. The inner max closes the gap on the right after deletions, and the next
  // line keeps short texts at the left edge.
  rect.pos.x = std::clamp(std::max(rect.pos.x, room - label->Block().end.x), -x, room - x);
  rect.pos.x = std::min(rect.pos.x, 0.0f);
  if (caret) caret->pos.x = x;
}

void InputField::OnDisable() {
  Control::OnDisable();
  Unfocus();
}

}  // namespace zv
