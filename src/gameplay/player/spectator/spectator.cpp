#include "gameplay/player/spectator/spectator.hpp"

#include "economy/ads/ad_pacing.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/text.hpp"
#include "gameplay/multiplayer/race/race_match.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/cameras/character_camera.hpp"
#include "gameplay/player/cameras/view_change.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "platform/realtime/realtime.hpp"

namespace zv {

ZV_DESCRIBE(VRelSpectator, Component) {
  ZV_FIELDS(sp_Camera, sp_Audio, spectator_Camera, isFpv);
  ZV_REMOTE_CALLS(RPC_SyncSpeed, RPC_PListSync, RPC_TimeStart, RPC_TimeStop, RPC_WantForShow);
}

ZV_DESCRIBE(SpectatorCamera, Component) {
  ZV_FIELDS(distance, cameraSpeed, xSpeed, ySpeed, yMinLimit, yMaxLimit, minDistance, maxDistance, x, y);
}

namespace {

using Rooms = MultiplierMainManager;
using View = ViewChange::ViewType;

constexpr float kSwipeScale = 0.02f;
constexpr double kSettleSeconds = 1;
constexpr float kTurn = 360;

/// A pitch that has swung past a whole turn is brought back by one before it is held within the limits.
float HeldPitch(float pitch, float lowest, float highest) {
  if (pitch < -kTurn) pitch += kTurn;
  if (pitch > kTurn) pitch -= kTurn;
  return std::clamp(pitch, lowest, highest);
}

Text* FindReadout(std::string_view name) {
  const Object* found = GameManager::Instance()->view_canvas->Find(name);
  return found ? found->Get<Text>() : nullptr;
}

void Show(Text* field, std::string text) {
  if (field) field->text = std::move(text);
}

}  // namespace

bool VRelSpectator::IsMine() const {
  return Rooms::IsMine(object);
}

void VRelSpectator::OnCreate() {
  // Whatever takes this client elsewhere, the watched player must not keep listing it.
  Scenes::ActiveChanged().Connect(this, [this](const std::string&) { sendExit(); });
}

void VRelSpectator::OnStart() {
  spectatenick = Rooms::GetView(object)->Owner().nick;
  UseOwnCamera(IsMine());
  if (!IsMine()) return;
  secondsText = FindReadout("SecondsText");
  speedText = FindReadout("SpeedText");
  host_View = FindReadout("hostViewers");
  host_List = FindReadout("hostVList");
  ClearReadouts();
  nextTarget();
}

void VRelSpectator::ClearReadouts() const {
  Show(secondsText, "0.00 s");
  Show(speedText, "Speed: 0.00");
  Show(host_View, "");
  Show(host_List, "");
}

void VRelSpectator::UseOwnCamera(bool on) const {
  sp_Camera->SetEnabled(on);
  sp_Audio->SetEnabled(on);
}

void VRelSpectator::nextTarget() {
  if (!IsMine()) return;
  UseOwnCamera(true);
  sendExit();
  ResetTargetView();

  auto players = Scenes::FindAll<VRelController>();
  // A racer that has just finished is still there until the frame ends.
  std::erase_if(players, [](const VRelController* player) { return player->object->IsBeingDestroyed(); });
  if (players.size() > 1) std::erase(players, target.Get());
  if (players.empty()) return;
  target = players[app().Rng().Range(0, static_cast<int>(players.size()))];
  spectator_Camera->target = target->CharacterCam()->object;
  ClearReadouts();
  TellTarget("RPC_Connect");
}

void VRelSpectator::TellTarget(const std::string& method) const {
  if (!target || !IsMine() || !Rooms::IsInRoom()) return;
  Rooms::SendRPC(target->object, method, Rooms::GetView(target->object)->Owner(),
                 {spectatenick, Rooms::GetView(object)->viewId});
}

void VRelSpectator::sendExit() const {
  TellTarget("RPC_Disconnect");
}

void VRelSpectator::ResetTargetView() const {
  if (target && target->ViewChange()) target->ViewChange()->SelectView(View::ThirdPerson);
}

void VRelSpectator::OnFrame() {
  // Racers send no time of their own: all run by the race's clock.
  const auto* race = RaceGameManager::Info();
  if (!race && !timeGo) return;
  secondsCount = race ? static_cast<float>(race->RacingTime()) : secondsCount + DeltaTime();
  Show(secondsText, ToText(Round(secondsCount, 2)) + " s");
}

void VRelSpectator::OnLateFrame() {
  if (!IsMine() || object->IsBeingDestroyed()) return;
  if (!target) return nextTarget();
  ViewChange* views = target->ViewChange();
  const View wanted = isFpv ? View::FirstPerson : View::ThirdPerson;
  if (!views || views->LastView == wanted) return;
  UseOwnCamera(!isFpv);
  views->SelectView(wanted);
}

bool VRelSpectator::SentByTarget() const {
  return target && Rooms::GetView(target->object)->SentByOwner();
}

void VRelSpectator::RPC_SyncSpeed(float speed, float time) const {
  if (!SentByTarget()) return;
  Show(speedText, "Speed: " + FormatNumber(speed, "F2"));
  Show(secondsText, FormatNumber(time, "F2") + " s");
}

// A watcher is one of the room's other players, under the name the room gave it, and the count is that of
// the names shown: whatever else the watched player lists names nobody.
void VRelSpectator::RPC_PListSync(int, const std::vector<std::string>& names) const {
  if (!SentByTarget()) return;
  std::vector<std::string> unlisted;
  for (const RoomPlayer& player : Realtime::Room()->players) {
    if (player.actor != Realtime::Sender().actor) unlisted.push_back(player.nick);
  }
  int shown = 0;
  std::string list;
  for (const std::string& name : names) {
    const auto player = std::ranges::find(unlisted, name);
    if (player == unlisted.end()) continue;
    unlisted.erase(player);
    list += name + "\n";
    ++shown;
  }
  Show(host_View, "Spectators: " + std::to_string(shown));
  Show(host_List, list);
}

void VRelSpectator::RPC_TimeStart(float time) {
  if (!SentByTarget()) return;
  timeGo = true;
  secondsCount = time;
}

void VRelSpectator::RPC_TimeStop(float time) {
  if (!SentByTarget()) return;
  timeGo = false;
  secondsCount = time;
}

// No game asks for this, and nothing is sent to a race's watchers. Elsewhere the watched player gets no
// more than the pacing would show anyway: only an advertisement that is due.
void VRelSpectator::RPC_WantForShow() const {
  if (!SentByTarget() || Rooms::CurrentMode() == RoomType::race || !InGameAdsController::Instance()) return;
  InGameAdsController::Instance()->ShowInterstitialIfNeeded(nullptr);
}

void SpectatorCamera::OnStart() {
  GameManager::Instance()->PreloadCamera->SetActive(false);
  if (!Rooms::IsMine(object)) return SetEnabled(false);
  StartRoutine(TakeAngles());
}

Routine SpectatorCamera::TakeAngles() {
  // Swinging goes on from wherever the first second has turned it.
  co_await Wait(kSettleSeconds);
  const Vec3 angles = object->Euler();
  x = angles.y;
  y = angles.x;
}

void SpectatorCamera::OnFrame() {
  if (!target) return;
  distance = std::clamp(distance, minDistance, maxDistance);
  const auto& touches = Input::Touches();
  if (touches.size() == 1 && touches[0].phase == TouchPhase::moved) {
    x += touches[0].delta.x * xSpeed * kSwipeScale;
    y -= touches[0].delta.y * ySpeed * kSwipeScale;
  }
  y = HeldPitch(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

  const Quat rotation = FromEuler({y, x, 0});
  const Vec3 wanted = target->Position() + rotation * Vec3(0, 0, -distance);
  object->SetPosition(glm::mix(object->Position(), wanted, std::min(DeltaTime() * cameraSpeed, 1.0f)));
  object->SetRotation(rotation);
}

}  // namespace zv
