/*
 * Small HUD components that mostly read shared state each frame and write it to a text, image or
 * canvas group. The gauge and checkpoint counter take their values from GameManager, and the map
 * caption is filled in whenever it is enabled. Key shortcuts also share one record of the last
 * frame in which a shortcut clicked, so that they don't act on the same press together.
 */
#include "gameplay/player/hud/hud_widgets.hpp"

#include <fmt/format.h>

#include "backend/remote_settings/remote_settings.hpp"
#include "engine/core/describe.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/assets/icons.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {
namespace {

constexpr int kFullFrameRate = 60;
constexpr const char* kFrameRateKey = "settings_TargetFrameRate";
constexpr float kGaugeEagerness = 10;

// Shared by all shortcuts through state; -1 matches no real frame, so the first press gets
// through.
struct LastShortcut {
  std::int64_t frame = -1;
};

}  // namespace

ZV_DESCRIBE(fpsView, Component) {
  ZV_FIELDS(fpsText, toggleIcon, pauseOkey, pauseEmty);
  ZV_OPERATIONS(Activate, Toggle);
}
ZV_ENUM(Key, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z, space, escape,
        enter, tab, backspace, left, right, up, down);
ZV_DESCRIBE(KeyShortcut, Component) {
  ZV_FIELDS(keys);
}
ZV_DESCRIBE(PointerFilter, Component) {
  ZV_FIELDS(forMouse);
}
ZV_DESCRIBE(SpeedGauge, Component) {
  ZV_FIELDS(fill, fullSpeed);
}
ZV_DESCRIBE(CheckpointCounter, Component) {
  ZV_FIELDS(panel, text);
}
ZV_DESCRIBE(MapCaption, Component) {
  ZV_FIELDS(title, difficulty, picture);
}

void fpsView::OnStart() {
  if (rms_Main::Exist(kFrameRateKey)) TargetFrameRate = rms_Main::GetInt(kFrameRateKey);
}

void fpsView::Activate(bool value) {
  activated = value;
  fpsText->object->SetActive(value);
  if (toggleIcon) toggleIcon->SetSprite(value ? pauseEmty : pauseOkey);
}

void fpsView::Toggle() const {
  // Stores the option only; activated and the icon change when Activate is called.
  Settings::SetSetting("ShowFPS", activated ? 0 : 1);
}

int fpsView::ShownRate(int frames, int targetFrameRate) {
  if (targetFrameRate >= kFullFrameRate) return frames;
  // With a target of 30, 30 frames show as 60 and 25 as 55. The cap keeps 35 from showing as 65.
  return std::min(frames + kFullFrameRate - targetFrameRate, kFullFrameRate);
}

void fpsView::OnFrame() {
  if (!activated) return;
  val += DeltaTime();
  // The current frame is counted after the reset, so it belongs to the next interval.
  if (val > 1) {
    fpsText->text = std::to_string(ShownRate(framesps, TargetFrameRate));
    framesps = 0;
    val = 0;
  }
  ++framesps;
}

void KeyShortcut::OnFrame() {
  if (!std::ranges::any_of(keys, Input::Pressed) || Input::TextEntry()) return;
  if (MessageManager::LastPopUp() || MessageManager::BackKeyTaken()) return;
  auto* button = object->Get<Button>();
  if (!button || !button->IsInteractable()) return;
  // The exchange claims the frame and returns the previous claim, so a second shortcut in the same
  // frame finds it taken. It comes last so that a button that can't be clicked doesn't use up the
  // press.
  if (std::exchange(state<LastShortcut>().frame, app().time.frame) != app().time.frame) button->Click();
}

void PointerFilter::OnLateFrame() {
  if (auto* group = object->Get<CanvasGroup>()) group->alpha = Input::UsingMouse() == forMouse ? 1 : 0;
}

void SpeedGauge::OnLateFrame() {
  const VRelController* player = GameManager::Controller();
  if (!player) return;
  fill->fillAmount =
      Lerp(fill->fillAmount, std::min(player->speed / fullSpeed, 1.0f), DeltaTime() * kGaugeEagerness);
}

void CheckpointCounter::OnLateFrame() {
  const int total = static_cast<int>(GameManager::Instance()->respawn_point.size());
  panel->SetActive(total > 0);
  // Capped so that the count can't exceed the total.
  text->text = fmt::format("{} / {}", std::min(GameManager::LastRespawnPoint(), total), total);
}

void MapCaption::OnEnable() {
  const MapRecord map = MapsManager::LastMapToLoad();
  if (!map) return;
  if (title) title->text = map->displayName();
  if (difficulty) {
    difficulty->text = map->Difficulty();
    for (char& letter : difficulty->text) letter = static_cast<char>(std::toupper(letter));
  }
  // Other kinds of icon leave the picture as the scene set it.
  if (picture && map->iconGenerateType() == IconGenerateType::fromAtlas) {
    picture->SetSprite(IconsLoader::GetIcon(map->iconType(), map->iconName()));
  }
}

}  // namespace zv
