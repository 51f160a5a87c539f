#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class Image;
class Slider;
class Text;

/// The older options panel. It keeps anti-aliasing, shadows and sensitivity apart from Settings.
class OptionsManager : public Component {
 public:
  Ref<Object> PanelOptions;
  Ref<Object> PanelGraphcsButtons;  ///< Its children are named "Button" and a quality level.
  Ref<Object> PanelAAButtons;       ///< Its children are named by their number of samples.
  Ref<Image> imgBtnShadow;
  Ref<Text> txtBtnShadow;
  Ref<Slider> sldSensivitySlider;
  Ref<Text> txtSensivity;
  Color renkAktif;  ///< Of the chosen buttons.
  Color renkPasif;  ///< Of the others.

  static int AntiAliasing();
  static void SetAntiAliasing(int samples);
  /// Whether shadows are on.
  static bool Golge();
  static void SetGolge(bool on);
  /// Stored, but it always reads 1.
  static float Sensivity() { return 1; }
  static void SetSensivity(float value);

  /// Changes to the quality level of that name, a moment later.
  void GrafikAyarla(std::string grafik);
  void On_GolgeClicked();
  void On_OptionsAADegistir(const std::string& aa);
  void On_OptionsPanelKapat() { PanelOptions->SetActive(false); }
  void On_SensivityResetClicked();
  void On_SensivitySlider();
  /// Shows the current options.
  void UIGuncelle();

 private:
  void OnCreate() override;
  void OnStart() override;
  Routine ApplyQualitySoon();
  void Highlight(const Object& buttons, const std::string& chosen) const;

  std::string hedefgrafik_;  ///< The quality level that was asked for last.
};

/// Where the older options panel is found.
class GameState {
 public:
  static Ref<OptionsManager>& Options();
};

}  // namespace zv
