#include "gameplay/multiplayer/race/race_match.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/describe.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scenes.hpp"
#include "gameplay/multiplayer/record/received_json.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/multiplayer/rooms/runner_reach.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "platform/realtime/peer_log.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {

ZV_ENUM(RaceGameManager::RaceState, Waiting, Preparing, Started, FirstFinished, WaitingMinPlayers);

ZV_DESCRIBE(RaceGameManager::Participant) {
  ZV_FIELDS(id, name, spectator, lastTime);
}

ZV_DESCRIBE(RaceGameManager::RaceInfo) {
  ZV_FIELDS(lastWinner, lastWinnerTime, participants, state, _startTime, _raceTimer);
}

ZV_DESCRIBE(RaceGameManager, Component) {
  ZV_FIELDS(raceWaitingTime, raceReadyTime, onFinishPrize);
  ZV_REMOTE_CALLS(UpdateRaceInfo);
}

namespace {

using Participant = RaceGameManager::Participant;
using RaceInfo = RaceGameManager::RaceInfo;
using RaceState = RaceGameManager::RaceState;

constexpr const char* kUpdateCall = "UpdateRaceInfo";
constexpr float kShortestFinish = 0.1f;
constexpr float kLongestFinish = 1e6f;
// How far a claimed finish may lag behind the round's clock when it is heard. A room hands over from a master
// that has been silent for 1.5 s, so one that hung for less hears a finish up to that late, on top of the
// line's delay and its resends; 3 s covers them, and is all that a made-up time can gain.
constexpr double kClaimLag = 3;

bool InRaceRoom() {
  return MultiplierMainManager::CurrentMode() == RoomType::race && MultiplierMainManager::IsInRoom();
}

/// Puts a spectator, or a runner, in the local player's place.
void SpectateModeTranslater(bool spectate) {
  GameManager::SpectateMode(spectate, false);
  GameManager::Instance()->GeneratePlayer(spectate);
}

void BackToStart() {
  GameManager::ResetController(GameManager::PlayerLocal());
}

bool InRange(const RaceInfo& info) {
  const auto timely = [](const Participant& each) {
    return each.lastTime >= 0 && each.lastTime <= kLongestFinish;
  };
  return info.state >= RaceState::Waiting && info.state <= RaceState::WaitingMinPlayers &&
         info.participants.size() <= wire::kMaxRoomPlayers && std::isfinite(info._startTime) &&
         std::isfinite(info._raceTimer) && std::ranges::all_of(info.participants, timely);
}

/// A claimed time that the round's clock can't explain gives way to the time at which the claim is heard.
float TimeOfClaim(const RaceInfo& info, float claimed) {
  const double now = info.RacingTime();
  return claimed <= now && claimed >= now - kClaimLag ? claimed : static_cast<float>(now);
}

/// A master's record can cross a finish on its way, and the finisher has had its say: should the master hang
/// before it hears of it, the one who takes over must still know it.
void KeepHeardFinishes(const RaceInfo& heard, RaceInfo& received) {
  if (!heard.Running() || !received.Running() || heard._raceTimer != received._raceTimer) return;
  bool kept = false;
  for (Participant& each : received.participants) {
    const auto finish = std::ranges::find(heard.participants, each.id, &Participant::id);
    if (each.spectator || finish == heard.participants.end() || !finish->Finished()) continue;
    each.lastTime = finish->lastTime;
    each.spectator = true;
    kept = true;
  }
  if (kept) received.SortParticipants();
}

}  // namespace

// The record.

bool Participant::Finished() const {
  return lastTime > kShortestFinish;
}

bool RaceInfo::ParticipantComparer::operator()(const Participant& a, const Participant& b) const {
  return a.Finished() && (!b.Finished() || a.lastTime < b.lastTime);
}

double RaceInfo::TimeLeftToStart() const {
  return RaceWaitingTime() - (Realtime::ServerTime() - _startTime);
}

double RaceInfo::RacingTime() const {
  // Two clients' ideas of the server time differ a little, which must not show as a time before the start.
  return Running() ? std::max(0.0, Realtime::ServerTime() - _raceTimer) : 0;
}

void RaceInfo::StartTimeUpdate() {
  _startTime = Realtime::ServerTime();
}

void RaceInfo::ResetRaceTimer() {
  _raceTimer = Realtime::ServerTime();
}

void RaceInfo::SortParticipants() {
  std::ranges::stable_sort(participants, ParticipantComparer());
}

int RaceInfo::Racers() const {
  return static_cast<int>(std::ranges::count(participants, false, &Participant::spectator));
}

int RaceInfo::PlaceOf(int actor) const {
  const auto found = std::ranges::find(participants, actor, &Participant::id);
  return found == participants.end() ? 0 : static_cast<int>(found - participants.begin()) + 1;
}

// The manager.

RaceGameManager* RaceGameManager::Instance() {
  return FindInstance<RaceGameManager>();
}

const RaceInfo* RaceGameManager::Info() {
  const RaceGameManager* self = InRaceRoom() ? Instance() : nullptr;
  return self && self->raceInfo ? &*self->raceInfo : nullptr;
}

float RaceGameManager::RaceWaitingTime() {
  return Instance()->raceWaitingTime;
}

float RaceGameManager::RaceReadyTime() {
  return Instance()->raceReadyTime;
}

bool RaceGameManager::HoldsPlayers() {
  const RaceInfo* info = Info();
  return info && info->state == RaceState::Preparing;
}

void RaceGameManager::OnCreate() {
  MultiplierMainManager::RegisterListener(this);
}

void RaceGameManager::SetJoinSucceed(bool value) {
  _joinSucceed = value;
  if (InRaceRoom()) TryJoinRace();
}

void RaceGameManager::TryJoinRace() {
  raceInfo.reset();
  racedRound_.reset();
  ownFinish_.reset();
  nearFinish_.clear();
  joinPending_ = true;
  if (MultiplierMainManager::CurrentRoomPlayers() == 1) UpdateMembers();
}

void RaceGameManager::MSPlayerConnectionChanged(const UserInfo&, bool) {
  if (MultiplierMainManager::IsMaster()) UpdateMembers();
}

// The list is held against the room, not kept by its notices alone: one who came or went while the old master
// was silent is put right too.
void RaceGameManager::UpdateMembers() {
  if (!raceInfo) {
    raceInfo = RaceInfo{};
    raceInfo->StartTimeUpdate();
  }
  const CurrentRoom& room = *Realtime::Room();
  auto& participants = raceInfo->participants;
  bool changed =
      std::erase_if(participants, [&](const Participant& each) { return !room.Find(each.id); }) > 0;
  for (const RoomPlayer& player : room.players) {
    if (raceInfo->PlaceOf(player.actor) > 0) continue;
    participants.push_back({player.actor, player.nick, !raceInfo->Gathering()});
    changed = true;
  }
  if (changed) InfoChanged();
}

void RaceGameManager::OnFrame() {
  const bool joined = raceInfo || joinPending_;
  if (joined && MultiplierMainManager::CurrentMode() == RoomType::offline) return GoOnAlone();
  if (raceInfo && raceInfo->Running() && InRaceRoom()) WatchTheFinish();
  if (!joined || !InRaceRoom() || !MultiplierMainManager::IsMaster()) return;
  UpdateMembers();
  Advance();
}

void RaceGameManager::GoOnAlone() {
  raceInfo.reset();
  joinPending_ = false;
  if (GameManager::PlayerLocal()) return;
  // Nobody is left to watch, and no next round will come to make a runner of this player.
  MultiplierMainManager::spectatorModeEnabled() = false;
  MultiplierMainManager::TryFindAndConnectToRoom(MapsManager::LastMapName());
}

void RaceGameManager::Advance() {
  RaceInfo& info = *raceInfo;
  const bool alone = info.participants.size() < 2;
  if (info.state == RaceState::WaitingMinPlayers) {
    if (alone) return;
    info.state = RaceState::Waiting;
    info.StartTimeUpdate();
    return InfoChanged();
  }
  if (alone || info.Racers() == 0) return RestartRace(true);
  // A finish that came while the old master was silent is placed by the one who took over.
  if (info.state == RaceState::Started) {
    if (std::ranges::any_of(info.participants, &Participant::Finished)) PlaceFinishers();
    return;
  }
  if (info.state == RaceState::FirstFinished &&
      !std::ranges::is_sorted(info.participants, RaceInfo::ParticipantComparer()))
    return PlaceFinishers();

  const double timeLeft = info.TimeLeftToStart();
  if (timeLeft <= 0) return info.state == RaceState::FirstFinished ? RestartRace(true) : StartRound();
  if (info.state == RaceState::Waiting && timeLeft <= raceReadyTime) {
    info.state = RaceState::Preparing;
    InfoChanged();
  }
}

void RaceGameManager::StartRound() {
  raceInfo->state = RaceState::Started;
  raceInfo->ResetRaceTimer();
  for (Participant& each : raceInfo->participants) each.lastTime = 0;
  InfoChanged();
}

void RaceGameManager::RacerFinished(int actor) {
  if (Info() && Info()->Running()) return Instance()->EnterFinish(actor);
  BackToStart();
}

void RaceGameManager::EnterFinish(int actor) {
  RaceInfo& info = *raceInfo;
  const auto finisher = std::ranges::find(info.participants, actor, &Participant::id);
  // Nobody stays on the finish, where every frame would be another one. One who has finished, or who watches,
  // has had its say in this round.
  if (finisher == info.participants.end() || finisher->spectator) return BackToStart();
  const bool othersRace = info.Racers() > 1;
  const double time = info.RacingTime();
  finisher->lastTime = static_cast<float>(time);
  ownFinish_ = {info._raceTimer, time};
  // The last racer too: should it take over before the master's record comes, the round ends at once.
  finisher->spectator = true;
  // Any other member sends its own entry; the master places it and tells everybody, the finisher too.
  MultiplierMainManager::IsMaster() ? PlaceFinishers() : InfoChanged();
  othersRace ? SpectateModeTranslater(true) : BackToStart();
}

// Whatever else the record holds is the sender's idea of the room, and not the room's.
void RaceGameManager::TakeEntryOf(int actor, const RaceInfo& received) {
  if (!raceInfo || !raceInfo->Running()) return;
  const auto sent = std::ranges::find(received.participants, actor, &Participant::id);
  const auto known = std::ranges::find(raceInfo->participants, actor, &Participant::id);
  // One who has finished, or who watches, has had its say in this round.
  if (sent == received.participants.end() || known == raceInfo->participants.end() || known->spectator)
    return;
  if (!sent->Finished() && !sent->spectator) return;
  // A finish is run: one whose runner was nowhere near the finish only says so.
  if (sent->Finished() && !RanToAFinish(actor)) {
    if (PeerLog::Allows(actor))
      Log::Warning(
          fmt::format("<RaceGameManager> Ignored the finish of player {}, far from the finish", actor));
    return;
  }
  if (sent->Finished()) known->lastTime = TimeOfClaim(*raceInfo, sent->lastTime);
  known->spectator = true;
  // Everybody else keeps it too, in case it becomes the master before the master's record comes.
  if (MultiplierMainManager::IsMaster()) PlaceFinishers();
}

const std::vector<Ref<Object>>& RaceGameManager::Finishes() {
  const bool lost = std::ranges::any_of(finishes_, [](const Ref<Object>& finish) { return !finish; });
  if (lost || (finishes_.empty() && finishesSought_ != Scenes::Version())) {
    finishes_.clear();
    for (Object* finish : Scenes::FindAllWithTag(VRelController::kFinishTag)) finishes_.emplace_back(finish);
    finishesSought_ = Scenes::Version();
  }
  return finishes_;
}

// What this game saw of a runner while it touched a finish is kept, so the reach need cover no more than the
// poses that may be lost around the touch. A start or a stretch of course that passes by a finish stays out
// of it.
bool RaceGameManager::NearAFinish(const NetworkView& runner) {
  return std::ranges::any_of(
      Finishes(), [&](const Ref<Object>& finish) { return WithinReach(*finish, runner, kPoseGapSeconds); });
}

// The news of a finish can come well after the runner's last poses near the finish, which the finish may have
// followed with others from the start, so what this game saw of each runner is kept for a while.
void RaceGameManager::WatchTheFinish() {
  const double now = Realtime::ServerTime();
  std::erase_if(nearFinish_, [&](const auto& seen) { return seen.second < now - kClaimLag; });
  for (const NetworkView* view : Scenes::FindAll<NetworkView>()) {
    if (view->IsSceneView() || view->IsMine() || view->object->layer != kRunnerLayer) continue;
    if (NearAFinish(*view)) nearFinish_[view->Owner().actor] = now;
  }
}

bool RaceGameManager::RanToAFinish(int actor) {
  // What was seen before this game hung, or in the round before, is kept until the next look, which a claim
  // can come before.
  const auto seen = nearFinish_.find(actor);
  if (seen != nearFinish_.end() && seen->second >= Realtime::ServerTime() - kClaimLag) return true;
  const int runners[] = {kRunnerLayer};
  return std::ranges::any_of(Finishes(), [&](const Ref<Object>& finish) {
    return RunnerWithinReach(*finish, actor, runners, kPoseGapSeconds);
  });
}

void RaceGameManager::PlaceFinishers() {
  RaceInfo& info = *raceInfo;
  info.SortParticipants();
  if (info.state == RaceState::Started && info.participants.front().Finished()) {
    info.StartTimeUpdate();
    info.state = RaceState::FirstFinished;
  }
  info.Racers() == 0 ? RestartRace(true) : InfoChanged();
}

void RaceGameManager::RestartRace(bool syncInfo) {
  if (!raceInfo) return;
  raceInfo->SortParticipants();
  raceInfo->state = RaceState::WaitingMinPlayers;
  for (Participant& each : raceInfo->participants) each.spectator = false;
  raceInfo->StartTimeUpdate();
  syncInfo ? InfoChanged() : FollowRecord();
}

void RaceGameManager::InfoChanged() {
  if (!raceInfo) return;
  Value record = ToValue(*raceInfo);
  record.Set("TimeLeftToStart", raceInfo->TimeLeftToStart());
  record.Set("RacingTime", raceInfo->RacingTime());
  MultiplierMainManager::SendRPC(object, kUpdateCall, RpcTarget::others, {WriteJson(record)});
  if (MultiplierMainManager::IsMaster()) CountOwnFinish(*raceInfo);
  FollowRecord();
}

void RaceGameManager::UpdateRaceInfo(const std::string& json) {
  if (!InRaceRoom()) return;
  auto received = ReadReceived<RaceInfo>(kUpdateCall, json);
  if (!received) return;
  if (!InRange(*received)) return LogMalformedRecord(kUpdateCall, DataError("a value is out of range"));
  if (!Realtime::SentByMaster()) return TakeEntryOf(Realtime::Sender().actor, *received);
  MultiplierMainManager::TakeRoomNames(received->participants,
                                       raceInfo ? raceInfo->participants : std::vector<Participant>());
  // Only a finish that the master's record holds is the round's, before this game adds what it has heard.
  CountOwnFinish(*received);
  if (raceInfo) KeepHeardFinishes(*raceInfo, *received);
  raceInfo = std::move(received);
  FollowRecord();
}

void RaceGameManager::FollowRecord() {
  SettlePrize();
  const bool gathering = raceInfo->Gathering();
  if (std::exchange(joinPending_, false)) return SpectateModeTranslater(!gathering);
  if (gathering && MultiplierMainManager::spectatorModeEnabled()) SpectateModeTranslater(false);
}

void RaceGameManager::CountOwnFinish(const RaceInfo& masters) {
  if (!ownFinish_ || ownFinish_->round != masters._raceTimer) return;
  const int place = masters.PlaceOf(MultiplierMainManager::LocalUser().id);
  if (place == 0 || !masters.participants[place - 1].Finished()) return;
  VRelController::ReportToSeason(ToText(std::exchange(ownFinish_, std::nullopt)->time));
}

void RaceGameManager::SettlePrize() {
  const int place = raceInfo->PlaceOf(MultiplierMainManager::LocalUser().id);
  if (raceInfo->Running()) {
    // A finisher's record can cross the one that ended the round, and bring a paid round back.
    const bool races = place > 0 && !raceInfo->participants[place - 1].spectator;
    if (races && paidRound_ != raceInfo->_raceTimer) racedRound_ = raceInfo->_raceTimer;
    return;
  }
  // A record from before the start can cross the start's, too; it doesn't end the round.
  if (racedRound_ != raceInfo->_raceTimer) return;
  paidRound_ = std::exchange(racedRound_, std::nullopt);
  // A place is for a finish: one who never got there is paid as one who is not listed.
  const int prizePlace = place > 0 && raceInfo->participants[place - 1].Finished() ? place : 0;
  Log::Error("Finish Prize: " + std::to_string(prizePlace));
  for (const ConditionAction& prize : onFinishPrize) prize.Invoke(prizePlace);
}

}  // namespace zv
