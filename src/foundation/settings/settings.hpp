#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zv {

/// One option. A flag is on when its value is above 0.
struct SettingContainer {
  std::string key;
  float value = 0;
};

/// The data asset "DefaultSettings": every option of the game.
struct SettingGroups {
  std::vector<SettingContainer> defaultSettings;
};

/// Follows the options. Implementers derive from Tracked too, and are dropped once destroyed.
class ISettingChangeListener {
 public:
  virtual ~ISettingChangeListener() = default;
  /// Registers, and so hears every option once.
  virtual void RegisterListener();
  /// `force` is true when the value really changed.
  virtual void SettingChanged(const std::string& id, float value, bool force) = 0;
};

/// The player's options, as numbers by key.
class Settings {
 public:
  std::vector<SettingContainer> settingsList;

  static Settings& Instance();
  static const std::vector<SettingContainer>& SettingsList() { return Instance().settingsList; }
  /// Null for a key that the game doesn't have.
  static std::optional<SettingContainer> GetSetting(std::string_view key);
  /// The value alone; 0 for a key that the game doesn't have.
  static float GetValue(std::string_view key);
  /// Tells every listener, also when the value stays the same, and stores. Ignores an unknown key.
  static void SetSetting(const std::string& key, float value);
  static void RegisterListener(ISettingChangeListener* listener);
  /// Back to the defaults. Listeners are not told.
  static void Reset();
  static void Save();
};

}  // namespace zv
