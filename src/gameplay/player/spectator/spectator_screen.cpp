/*
 * Runs the spectator's screen: a loading panel covers it until GameManager has a spectator, after
 * which button presses are passed on to that spectator. UpdateDisplays starts the wait by clearing
 * isSet, and OnFrame ends it.
 */
#include "gameplay/player/spectator/spectator_screen.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/text.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/spectator/spectator.hpp"

namespace zv {

ZV_DESCRIBE(obmanka2, Component) {
  ZV_FIELDS(chMode_btn, deactivateobjs, loading_panel, chatCanvas, targetName, nobodyText);
  ZV_OPERATIONS(nextTarget, changeView, changeMode, PauseOn, PauseOff, ToggleChat, gameExit);
}

obmanka2* obmanka2::Instance() {
  return FindInstance<obmanka2>();
}

void obmanka2::UpdateDisplays() {
  loading_panel->SetActive(true);
  const bool standard = MultiplierMainManager::CurrentMode() == RoomType::standardMP;
  chMode_btn->SetActive(standard);
  for (const auto& each : deactivateobjs) each->SetActive(standard);
  // Only the flag is cleared: the buttons keep using the earlier spectator, if it is still there,
  // until OnFrame picks one up.
  isSet = false;
}

void obmanka2::OnFrame() {
  if (!isSet && GameManager::Spectator()) {
    vrel_spectator = GameManager::Spectator();
    loading_panel->SetActive(false);
    isSet = true;
  }
  // Read anew in each frame, so a change of target needs no notice.
  const VRelController* target = vrel_spectator ? vrel_spectator->target.Get() : nullptr;
  targetName->text = target ? MultiplierMainManager::GetView(target->object)->Owner().nick : nobodyText;
}

void obmanka2::nextTarget() const {
  if (vrel_spectator) vrel_spectator->nextTarget();
}

void obmanka2::changeView() const {
  if (vrel_spectator) vrel_spectator->changeView();
}

void obmanka2::changeMode() const {
  if (vrel_spectator) vrel_spectator->sendExit();
  GameManager::SpectateMode(false, true);
}

void obmanka2::PauseOn() const {
  chatCanvas->SetActive(true);
}

void obmanka2::PauseOff() const {
  if (chatCanvas) chatCanvas->SetActive(false);
}

void obmanka2::ToggleChat() const {
  chatCanvas->ActiveSelf() ? PauseOff() : PauseOn();
}

void obmanka2::gameExit() const {
  PauseOff();
  // The spectator sends its farewell only while it has a target and is in a room, so this comes
  // before the game's own exit.
  if (vrel_spectator) vrel_spectator->sendExit();
  GameManager::Instance()->gameExit();
}

}  // namespace zv
