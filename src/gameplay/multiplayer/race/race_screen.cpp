/*
 * Presents the shared race record to the player and shows the prize card. The display polls
 * RaceGameManager::Info() each frame, rebuilds its lists only when the participants differ from
 * its own copy, and rewrites the countdown every time. The participant tiles take name and time
 * from their list item, but ask the current record for the place. The prize card works apart from
 * this: Award opens it and a routine closes it.
 */
#include "gameplay/multiplayer/race/race_screen.hpp"

#include "backend/clock/server_clock.hpp"
#include "economy/items/app_root.hpp"
#include "engine/core/describe.hpp"
#include "engine/ui/canvas.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/hud/game_ui.hpp"

namespace zv {

ZV_DESCRIBE(RaceDisplayManager::RaceStateDisplay) {
  ZV_FIELDS(state, object, textField, prefix);
}

ZV_DESCRIBE(RaceDisplayManager, SectionFilterManager) {
  ZV_FIELDS(stateDisplays, board);
}

ZV_DESCRIBE(ParticipantUI, SectionBlock) {
  ZV_FIELDS(timeField, placeField, localMarker);
}

ZV_DESCRIBE(RacePrize, Component) {
  ZV_FIELDS(card, titleField, rewardView, seconds, onAwarded);
  ZV_OPERATIONS(Award);
}

namespace {

using Participant = RaceGameManager::Participant;
using RaceState = RaceGameManager::RaceState;

std::string CountdownText(const RaceGameManager::RaceInfo& info) {
  const double timeLeft = info.TimeLeftToStart();
  // While the room waits for players, or once the time has run out, the countdown is empty text
  // rather than a negative time.
  const bool counts = info.state != RaceState::WaitingMinPlayers && timeLeft >= 0;
  const std::string countdown = counts ? ServerTimePinger::GenerateDisplayTime(timeLeft) : "";
  if (info.state != RaceState::FirstFinished) return countdown;
  // The first finisher may have left the room since.
  const auto winner = std::ranges::find_if(info.participants, &Participant::Finished);
  // The record keeps its participants in place order, so the first one with a finish is the
  // leader. If nobody listed has finished, only the remaining time is shown.
  if (winner == info.participants.end()) return "Round ends in: " + countdown;
  return FormatComposite("{0} wins!\n Round ends in: {1}", {winner->name, countdown});
}

bool InRace() {
  return MultiplierMainManager::CurrentMode() == RoomType::race;
}

}  // namespace

void RaceDisplayManager::OnStart() {
  object->SetActive(InRace());
}

void RaceDisplayManager::OnFrame() {
  // A lost connection turns the race into a solo run.
  if (!InRace()) return object->SetActive(false);
  const auto* info = RaceGameManager::Info();
  if (board) board->SetActive(info != nullptr);
  if (!info) return;

  // Compares whole participants, so a changed time, name, spectator flag or order rebuilds the
  // lists, while an unchanged record costs only the comparison.
  if (listed_ != info->participants) {
    listed_ = info->participants;
    Refresh();
    for (const auto& section : sectionsFilters)
      section->UpdateFilter(!sectionLists[section->sectionID].blocks.empty());
  }
  for (const RaceStateDisplay& display : stateDisplays) {
    // Each display is switched on its own, so several may share one state; those of other states
    // are hidden in the same pass.
    const bool current = display.state == info->state;
    display.object->SetActive(current);
    if (current && display.textField) display.textField->text = display.prefix + CountdownText(*info);
  }
}

ListItems RaceDisplayManager::GetSectionItems(const std::string& sectionID) {
  const auto* info = RaceGameManager::Info();
  if (!info) return {};
  std::vector<Participant> listed = info->participants;
  std::erase_if(listed, [&](const Participant& each) {
    // Spectators are dropped from "Racers" and everyone else from "Spectators"; any other section
    // id keeps them all. Erasing preserves the order, so the racers stay in place order.
    return sectionID == (each.spectator ? "Racers" : "Spectators");
  });
  return ToListItems(listed);
}

void ParticipantUI::GenerateUI(const ListItem& info) {
  const auto participant = info.As<Participant>();
  headerField->text = participant->name;
  timeField->text = ServerTimePinger::GenerateDisplayTime(double{participant->lastTime});
  // Without a finish the time is 0, and the field is hidden rather than showing that as a result.
  timeField->SetEnabled(participant->Finished());
  UpdateIcon(IconGenerateType::fromAtlas, IconType::UIElements,
             participant->spectator ? "spectator_icon" : "players_icon");

  const auto* race = RaceGameManager::Info();
  if (placeField)
    placeField->text = race && participant->Finished() ? std::to_string(race->PlaceOf(participant->id)) : "";
  if (localMarker) localMarker->SetActive(participant->id == MultiplierMainManager::LocalUser().id);
}

void RacePrize::Award(const std::string& title, const std::string& itemId, int ammount) {
  const auto reward = MainVrelManager::RewardParse({itemId, ammount}, true);
  // When no reward comes out of the parse, the card stays as it was and onAwarded is not raised.
  if (!reward) return;
  card->SetActive(true);
  titleField->text = title;
  rewardView->GenerateUI(reward);
  onAwarded.Invoke();
  // An earlier award's routine would otherwise close the new card too soon: with 5 seconds set, a
  // second award 3 seconds after the first would vanish after 2.
  hiding_.Stop();
  hiding_ = StartRoutine(HideLater());
}

// The pause and dead screens cover the run's display, which fades out beneath them; the card lies under their
// canvas too, and would show below a screen's panel.
void RacePrize::OnLateFrame() {
  const GameUI* screen = GameUI::Instance();
  auto* group = card ? card->Get<CanvasGroup>() : nullptr;
  // Without a CanvasGroup on the card, a screen or its hud, the alpha keeps its last value.
  if (group && screen && screen->hud) group->alpha = screen->hud->alpha;
}

Routine RacePrize::HideLater() {
  co_await Wait(seconds);
  card->SetActive(false);
}

}  // namespace zv
