/*
 * Checks settings from their cooked defaults through storage to the listeners and interface that
 * show them. SetSetting changes a known key, writes the whole list as JSON and calls the listeners
 * in the scene. The defaults are replaced before the settings are first used in each test, because
 * they decide which keys are known. The last test covers the older options panel, which keeps its
 * values under keys of its own.
 */
#include "foundation/settings/settings.hpp"

#include "engine/render/quality.hpp"
#include "engine/storage/stored_settings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/settings/legacy_options.hpp"
#include "support/note_taker.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

void UseSmallDefaults() {
  Resources::Replace(
      "DefaultSettings",
      CookData(
          "{type: SettingGroups, defaultSettings: [{key: Music, value: 1}, {key: Volume, value: 0.1}]}"));
}

TEST(Settings, StoredOnesComeFirstAndTheDefaultsFillTheGaps) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"({"settingsList":[{"key":"Music","value":0.0},{"key":"Volume","value":0.1}]})"},
      {"{broken", R"({"settingsList":[{"key":"Music","value":0.0},{"key":"Volume","value":0.1}]})"},
      {R"({"settingsList":[{"key":"Old","value":7},{"key":"Volume","value":0.5}]})",
       R"({"settingsList":[{"key":"Old","value":7.0},{"key":"Volume","value":0.5},{"key":"Music","value":0.0}]})"},
  };
  for (const auto& [before, after] : cases) {
    TestGame game;
    if (before == "{broken") game.AllowError("");
    UseSmallDefaults();
    StoredSettings::SetString("SavedSettings", before);
    // An unknown key is ignored, and the stored text is not even rewritten.
    Settings::SetSetting("Unknown", 1);
    EXPECT_FALSE(Settings::GetSetting("Unknown"));
    EXPECT_EQ(StoredSettings::GetString("SavedSettings"), before);

    Settings::SetSetting("Music", 0);
    game.Restart();
    EXPECT_EQ(StoredSettings::GetString("SavedSettings"), after);
    EXPECT_EQ(Settings::GetSetting("Music")->value, 0);
  }
}

TEST(Settings, ListenersHearEverySetButOnlyRealChangesAreForced) {
  TestGame game;
  UseSmallDefaults();
  NoteTaker* notes = SpawnWithNotes(R"(
SettingChangeListener:
  events:
    - {id: Music, floatEvent: [self.Note], boolEvent: [self.Note]}
    - {id: Music, onlyForce: true, floatEvent: [{self.Note: changed}]}
)");
  game.Step();
  // A listener gets the current value when it starts, but this does not count as a forced change.
  EXPECT_EQ(notes->Take(), "1 True");
  // Setting the same value again reaches the plain listener and not the onlyForce one. The change
  // to 0 below reaches both.
  Settings::SetSetting("Music", 1);
  EXPECT_EQ(notes->Take(), "1 True");
  Settings::SetSetting("Music", 0);
  EXPECT_EQ(notes->Take(), "0 False changed");
  // Reset brings the default 1 back without telling the listeners.
  Settings::Reset();
  EXPECT_EQ(notes->Take(), "");
  EXPECT_EQ(Settings::GetValue("Music"), 1);
}

TEST(Settings, ABlockDrawsItsOptionAndChangesIt) {
  TestGame game;
  UseSmallDefaults();
  Object* block = Spawn(R"(
SettingUIBlock:
  key: Volume
  onDrawS: [Label.text, {self.ToPerctage: Label}]
  onDrawF: [self.SelectObject]
  objects: [Quiet, Loud]
children: [{name: Label, Text: {}}, {name: Quiet}, {name: Loud}]
)");
  const std::string& label = block->Find("Label")->Get<Text>()->text;
  EXPECT_EQ(label, "10%");
  EXPECT_FALSE(block->Find("Loud")->ActiveSelf());

  const std::pair<std::any, std::string> cases[] = {
      {0.125f, "12%"}, {0.375f, "38%"}, {2, "200%"}, {true, "100%"}};
  for (const auto& [value, shown] : cases) {
    block->Send("UpdateSetting", {value});
    EXPECT_EQ(label, shown);
  }
  EXPECT_EQ(Settings::GetValue("Volume"), 1);
  // The value picks the object by index: 1 shows Loud, while the 0.1 at the start left it hidden.
  EXPECT_TRUE(block->Find("Loud")->ActiveSelf());
  EXPECT_FALSE(block->Find("Quiet")->ActiveSelf());
}

TEST(Settings, TheOlderPanelKeepsShadowsOffAtLowQuality) {
  TestGame game;
  // Stored before the panel starts, so that the button named 4 is lit in the first check.
  StoredSettings::SetInt("opt_aa", 4);
  Spawn(R"(
OptionsManager:
  {PanelOptions: Panel, PanelGraphcsButtons: Levels, PanelAAButtons: Samples, imgBtnShadow: Shadow, txtBtnShadow: Label,
   sldSensivitySlider: Look, txtSensivity: LookLabel, renkAktif: "#ff0000", renkPasif: "#000000"}
children:
  - name: Panel
  - {name: Levels, children: [{name: ButtonLow, Image: {}}, {name: ButtonHigh, Image: {}}]}
  - {name: Samples, children: [{name: "0", Image: {}}, {name: "4", Image: {}}]}
  - {name: Shadow, Image: {}, children: [{name: Label, Text: {}}]}
  - {name: Look, Slider: {}, children: [{name: LookLabel, Text: {}}]}
)");
  game.Step();
  OptionsManager& options = *GameState::Options();
  const auto lit = [&](const char* name) {
    // A button counts as lit when its image has the active colour, here red.
    return options.object->Find(name)->Get<Image>()->color == options.renkAktif;
  };
  EXPECT_TRUE(lit("ButtonHigh") && lit("4") && lit("Shadow") && !lit("ButtonLow") && !lit("0"));

  options.GrafikAyarla("Low");
  game.Run(0.2);
  options.On_GolgeClicked();
  EXPECT_EQ(Quality::Level(), 0);
  EXPECT_TRUE(lit("ButtonLow"));
  // The stored option is 1 after the click, yet the label reads off because the quality level is
  // 0.
  EXPECT_EQ(options.txtBtnShadow->text, "Shadows Off");
  EXPECT_EQ(StoredSettings::GetInt("opt_golge"), 1);
}

}  // namespace
}  // namespace zv
