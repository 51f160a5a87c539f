/*
 * Shows the room's chat history and passes the player's lines and switch on to ChatingManager,
 * which holds the data. ChatUI rebuilds its whole text whenever kListChanged is called, and
 * scrolls down in the late frame that follows. A sent line isn't added to the panel directly; it
 * shows with the next rebuild. ChatShortcut works beside it, opening and closing the panel's
 * object from the keyboard.
 */
#include "gameplay/multiplayer/chat/chat_panel.hpp"

#include <fmt/format.h>

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/render/markup.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/globals.hpp"

namespace zv {

ZV_DESCRIBE(ChatUI, Component) {
  ZV_FIELDS(userMessageField, messagesField, scrollRect, emptyHint, onActivate, onDeactivate, onNotAvailable,
            usersColors);
  ZV_OPERATIONS(SendMessage, Activate);
}

ZV_DESCRIBE(ChatShortcut, Component) {
  ZV_FIELDS(chatCanvas, field, hint);
}

namespace {

std::string Colored(std::string_view name, Color color) {
  // Clamping keeps each channel at two hex digits: 1.2 gives FF, where 306 would print as 132 and
  // spoil the tag.
  const auto byte = [](float channel) { return RoundToInt(std::clamp(channel, 0.0f, 1.0f) * 255); };
  return fmt::format("<color=\"#{:02X}{:02X}{:02X}{:02X}\">{}</Color> ", byte(color.r), byte(color.g),
                     byte(color.b), byte(color.a), EscapeMarkup(name));
}

}  // namespace

void ChatUI::OnStart() {
  UpdatePanel();
  ges_Main::AddListener(ChatingManager::kListChanged, this,
                        [this](const Args&, const std::string&) { ShowHistory(); });
}

void ChatUI::UpdatePanel() {
  if (!ChatingManager::Available()) return onNotAvailable.Invoke();
  if (!ChatingManager::Activated()) return onDeactivate.Invoke();
  onActivate.Invoke();
  // ChatingManager doesn't call kListChanged while the chat is off, so lines that came meanwhile
  // are picked up here.
  ShowHistory();
}

Color ChatUI::ColorOf(int actor) const {
  if (usersColors.empty()) return messagesField->color;
  // With 3 colors, actors 1 and 4 both get the first. The unsigned cast keeps the index in range
  // for an actor number of 0 or less.
  return usersColors[(static_cast<unsigned>(actor) - 1) % usersColors.size()];
}

void ChatUI::ShowHistory() {
  std::string text;
  for (const auto& [id, sender, content] : ChatingManager::Data().messages)
    text += Colored(sender.name, ColorOf(sender.id)) + ": " + EscapeMarkup(content) + "\n\n";
  if (emptyHint) emptyHint->SetActive(text.empty());
  messagesField->text = std::move(text);
  scrollPending_ = true;
}

// Only a panel that is shown knows how long its text is.
void ChatUI::OnLateFrame() {
  if (!std::exchange(scrollPending_, false)) return;
  // The text has just changed, so its new height must be laid out before the bottom can be found.
  Canvas::LayOutNow();
  scrollRect->ScrollToBottom();
}

void ChatUI::SendMessage() {
  if (userMessageField->text.empty()) return;
  ChatingManager::SendMessage(userMessageField->text, MultiplierMainManager::LocalUser());
  userMessageField->Clear();
}

void ChatUI::Activate(bool state) {
  ChatingManager::Activated(state);
  UpdatePanel();
}

void ChatShortcut::OnLateFrame() {
  const bool usable = ChatingManager::Available() && ChatingManager::Activated();
  if (hint) {
    hint->SetActive(usable && Input::UsingMouse() && !chatCanvas->ActiveSelf() &&
                    MultiplierMainManager::CurrentRoomPlayers() > 1);
  }
  // A finger on the panel takes the cursor out of the line, and must still find what it came for.
  if (opened_ && !field->IsFocused() && Input::Touches().empty()) {
    opened_ = false;
    const VRelController* player = VRelController::LocalController();
    if (!player || !player->IsPaused()) chatCanvas->SetActive(false);
  }
  if (!usable || !Input::Pressed(Key::enter) || Input::TextEntry() || MessageManager::LastPopUp()) return;
  if (Globals::Finish()) return;  // On the finish screen, Enter goes on to the next map.
  // Read before SetActive, which would make it false every time. A panel that was already up
  // leaves opened_ false, so the shortcut doesn't close what it didn't open.
  opened_ = !chatCanvas->ActiveSelf();
  chatCanvas->SetActive(true);
  field->Focus();
}

}  // namespace zv
