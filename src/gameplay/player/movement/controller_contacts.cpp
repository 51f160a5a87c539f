#include "economy/ads/ad_pacing.hpp"
#include "economy/ads/native_ads.hpp"
#include "economy/items/rewards_display.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/text.hpp"
#include "gameplay/multiplayer/race/race_match.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/course/course_parts.hpp"
#include "gameplay/player/hud/game_ui.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/run/globals.hpp"
#include "gameplay/player/run_analytics.hpp"
#include "gameplay/player/sound/sound_manager.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/season_pass/season_progress.hpp"

namespace zv {

void VRelController::ReportToSeason(const std::string& finishTime) {
  const MapRecord map = MapsManager::LastMapToLoad();
  if (!map) return;
  const bool race = MultiplierMainManager::CurrentMode() == RoomType::race;
  const bool inTime = !race && GameManager::AlottedTimer() >= 0;
  SPM_Main::UpdateProgress(1, {{"mode", race ? "race" : "vrel"},
                               {"difficulty", map->Difficulty()},
                               {"map_id", map->id},
                               {"finish_time", finishTime},
                               {"allotted_time", inTime ? "true" : "false"}});
}

void VRelController::OnContact(const Contact& contact) {
  if (!IsMine()) return;
  const Object* touched = contact.collider->object;
  if (touched->tag == kDeadlyTag && !Globals::Dead()) return Dead();
  if (touched->tag == kFinishTag && !Globals::Finish()) Finish();
  const auto* pad = touched->tag == kTeleportTag ? touched->Get<tpHandler>() : nullptr;
  if (pad && pad->dest_point) {
    isTeleport = true;
    tpPos = pad->dest_point->Position();
    tpRot = pad->dest_point->Rotation();
  }

  if (IsSideHit(*this, contact.normal) && !isTeleport) {
    const Vec2 stick = OnScreenJoystick() ? joystick_->Direction() : Vec2(0);
    // With auto-run the player runs forwards with the stick at rest.
    const Vec3 running = stick == Vec2(0) ? kForward : Vec3(stick.x, 0, stick.y);
    TakeSideHit(*this, object->Rotation() * running, contact.normal);
  } else if (!LastSurface || LastSurface->Surface() != touched) {
    LastSurface.emplace(contact, *object);
  }
}

void VRelController::OnGroundLogic() {
  surfaceVelocity = lastSurfaceAngle = {};
  if (!LastSurface || !LastSurface->Surface()) return;
  if (!player->Grounded()) return LastSurface->ResetData();
  lastSurfaceAngle = LastSurface->UpdateAngle();
  surfaceVelocity = LastSurface->UpdateMove();
  LastSurface->UpdatePivot(*object);
  object->Rotate(lastSurfaceAngle);
}

void VRelController::Dead() {
  if (!IsMine()) return;
  ++curdies;
  Globals::Dead() = isPaused = true;
  const InGameAdsController* pacing = InGameAdsController::Instance();
  const int adsBefore = pacing ? pacing->TotalAds() : 0;
  InGameAdsController::UpdateDeath(++Globals::adCount());
  // The pacing shows what falls due at once and tells nobody when it is closed, so a player who respawns by
  // themselves would run on behind it: they wait on the dead screen instead.
  const bool advertised = pacing && pacing->TotalAds() > adsBefore;
  Reset();
  // Once the pacing has shown something it counts from 0 again, and so does this count; or else a
  // threshold below the asset's number would bring an advertisement with every death up to that number.
  const bool race = MultiplierMainManager::CurrentMode() == RoomType::race;
  const bool pacingRestarted = InGameAdsController::DeathsCount() == 0;
  if (pacingRestarted || (!race && Globals::adCount() >= NativeAdsStorage::DeathsForAd()))
    Globals::adCount() = 0;
  zv::SoundManager::PlaySound("audio/death");
  if (GameUI* screen = GameUI::Instance(); autoResp && !advertised && screen) {
    InGameAdsController::AfterAdIfDue(Bind(screen, [screen] { screen->respawnPlayer(); }));
  } else {
    DeadScreen(!advertised);
  }
  LogRunEvent("Death", MapsManager::LastMapName());
}

void VRelController::DeadScreen(bool banner) const {
  GameUI* screen = GameUI::Instance();
  if (!screen) return;
  screen->PauseOff();
  screen->DeadScreenOn(banner);
}

void VRelController::Finish() {
  if (!IsMine()) return;
  if (MultiplierMainManager::CurrentMode() == RoomType::race) return FinishRace();
  curdies = 0;
  Globals::Finish() = isPaused = true;
  speed = defSpeed;
  // A course that was not launched from the catalogue has nothing to score.
  if (!MapsManager::LastMapToLoad()) return;
  ShowResult();
  ReportToSeason(ToText(GameManager::RecordTimer()));
}

void VRelController::FinishRace() {
  // A finisher is paused as it gives way to a spectator, and may touch the finish again in the same move.
  if (isPaused) return;
  ++Globals::raceFinishes();
  zv::SoundManager::PlaySound("audio/finish");
  Reset();
  // Before the start, with nobody to race, and after this player's finish in the round, the finish is only
  // the way back to the start.
  RaceGameManager::RacerFinished(MultiplierMainManager::LocalUser().id);
}

void VRelController::ShowResult() {
  zv::SoundManager::PlaySound("audio/finish");
  if (GameUI::Instance()) GameUI::Instance()->FinishScreenOn();
  const auto result = MapsManager::CalculateMapFinish(MapsManager::LastMapName(), GameManager::RecordTimer());
  ShowTimeAndSpeed();  // The label is up to a physics step behind the time that is scored.
  if (besttimeUI) besttimeUI->text = result.bestTime;
  if (yourtimeUI && secondsText) yourtimeUI->text = secondsText->text;
  if (finishWrUI && wrUI) finishWrUI->text = ReplaceAll(wrUI->text, "WR:", "");
  // On a board that the server says had nobody, this finish is the record. Unanswered, nothing is known.
  if (finishWrUI && emptyBoard_) finishWrUI->text = result.bestTime;
  if (rewardUI) rewardUI->UpdateDisplay(result.rewards);
  if (secondsText) TellOthers("RPC_UserFinished", {secondsText->text});
}

}  // namespace zv
