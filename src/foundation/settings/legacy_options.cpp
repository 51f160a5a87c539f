/*
 * Runs the older options panel: handlers change an option, then redraw the panel from the current
 * values. Anti-aliasing and the shadow switch are kept in StoredSettings under keys of their own,
 * while the quality level is asked of Quality. Shadows depend on that level, so both a level
 * change and a click on the shadow button end in DropShadowsAtLowQuality.
 */
#include "foundation/settings/legacy_options.hpp"

#include "engine/core/describe.hpp"
#include "engine/render/quality.hpp"
#include "engine/storage/stored_settings.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"

namespace zv {
namespace {

constexpr std::string_view kAntiAliasingKey = "opt_aa";
constexpr std::string_view kShadowsOffKey = "opt_golge";
constexpr std::string_view kSensitivityKey = "opt_sens";
constexpr int kLowestLevelWithShadows = 2;
constexpr float kQualityDelay = 0.1f;

// Levels 0 and 1 force the stored switch off. Going back up to level 2 doesn't turn it on again;
// the player has to click.
void DropShadowsAtLowQuality() {
  if (Quality::Level() < kLowestLevelWithShadows) OptionsManager::SetGolge(false);
}

}  // namespace

Ref<OptionsManager>& GameState::Options() {
  return state<Ref<OptionsManager>>();
}

int OptionsManager::AntiAliasing() {
  return Quality::AntiAliasing();
}

void OptionsManager::SetAntiAliasing(int samples) {
  Quality::SetAntiAliasing(samples);
  StoredSettings::SetInt(kAntiAliasingKey, samples);
}

bool OptionsManager::Golge() {
  return StoredSettings::GetInt(kShadowsOffKey) == 0;
}

void OptionsManager::SetGolge(bool on) {
  // The key holds the reverse of the argument: 0 means on and 1 means off, as Golge reads it.
  StoredSettings::SetInt(kShadowsOffKey, on ? 0 : 1);
}

void OptionsManager::SetSensivity(float value) {
  StoredSettings::SetFloat(kSensitivityKey, value);
}

void OptionsManager::OnCreate() {
  GameState::Options() = this;
}

void OptionsManager::OnStart() {
  // Applies the stored value to the renderer, and does so before the panel check, so it also takes
  // effect in a scene without a panel.
  SetAntiAliasing(StoredSettings::GetInt(kAntiAliasingKey));
  if (!PanelOptions) return;
  PanelOptions->SetActive(false);
  PanelOptions->SetLocalPosition(Vec3(0));
  UIGuncelle();
}

void OptionsManager::GrafikAyarla(std::string grafik) {
  // The routine reads this member only after its wait, so of two calls in quick succession the
  // later name is applied by both routines.
  hedefgrafik_ = std::move(grafik);
  StartRoutine(ApplyQualitySoon());
}

Routine OptionsManager::ApplyQualitySoon() {
  co_await Wait(kQualityDelay);
  const auto levels = Quality::Levels();
  const auto level = std::ranges::find(levels, hedefgrafik_, &QualityLevel::name);
  // An unknown name leaves the level as it is, and the redraw then highlights the level still in
  // force.
  if (level != levels.end()) Quality::SetLevel(static_cast<int>(level - levels.begin()));
  DropShadowsAtLowQuality();
  UIGuncelle();
}

void OptionsManager::On_GolgeClicked() {
  SetGolge(!Golge());
  // At level 0 or 1 this undoes a switch to on at once, so the button goes on showing "Shadows
  // Off".
  DropShadowsAtLowQuality();
  UIGuncelle();
}

void OptionsManager::On_OptionsAADegistir(const std::string& aa) {
  SetAntiAliasing(FromValue<int>(aa));
  UIGuncelle();
}

void OptionsManager::On_SensivityResetClicked() {
  SetSensivity(1);
  UIGuncelle();
}

void OptionsManager::On_SensivitySlider() {
  SetSensivity(sldSensivitySlider->value);
  // Updates just the label, since UIGuncelle would also set the slider to 1.
  txtSensivity->text = FormatNumber(Sensivity(), "F2");
}

void OptionsManager::UIGuncelle() {
  Highlight(*PanelGraphcsButtons, "Button" + std::string(Quality::Current().name));
  Highlight(*PanelAAButtons, std::to_string(AntiAliasing()));
  imgBtnShadow->color = Golge() ? renkAktif : renkPasif;
  txtBtnShadow->text = Golge() ? "Shadows On" : "Shadows Off";
  txtSensivity->text = FormatNumber(Sensivity(), "F2");
  sldSensivitySlider->SetValue(1);
}

// Names must match exactly: with 4 samples the child named "4" gets `renkAktif` and the others
// `renkPasif`. Children without an Image are passed over.
void OptionsManager::Highlight(const Object& buttons, const std::string& chosen) const {
  for (const Object* button : buttons.Children()) {
    if (auto* image = button->Get<Image>()) image->color = button->name == chosen ? renkAktif : renkPasif;
  }
}

ZV_DESCRIBE(OptionsManager, Component) {
  ZV_FIELDS(PanelOptions, PanelGraphcsButtons, PanelAAButtons, imgBtnShadow, txtBtnShadow, sldSensivitySlider,
            txtSensivity, renkAktif, renkPasif);
  ZV_OPERATIONS(GrafikAyarla, On_GolgeClicked, On_OptionsAADegistir, On_OptionsPanelKapat,
                On_SensivityResetClicked, On_SensivitySlider, UIGuncelle);
}

}  // namespace zv
