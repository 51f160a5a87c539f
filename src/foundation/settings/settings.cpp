/*
 * Holds the player's options as one list of keys and values in SettingsState. Loading takes the
 * stored JSON and fills in the defaults that it lacks. Reads look a key up in that list;
 * SetSetting changes the list first, then tells the listeners, then stores. A new listener hears
 * the current values at once.
 */
#include "foundation/settings/settings.hpp"

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/signal.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {
namespace {

constexpr std::string_view kStoredKey = "SavedSettings";

// Null when the key is absent. The pointer leads into the list, so it is good only until the list
// grows or is replaced.
SettingContainer* FindIn(std::vector<SettingContainer>& list, std::string_view key) {
  const auto setting = std::ranges::find(list, key, &SettingContainer::key);
  return setting == list.end() ? nullptr : &*setting;
}

/// The given settings, followed by the defaults that they lack.
std::vector<SettingContainer> GenerateSettingsList(std::vector<SettingContainer> start) {
  const auto groups = Resources::Load<SettingGroups>("DefaultSettings");
  if (!groups) return start;
  for (const SettingContainer& setting : groups->defaultSettings) {
    // A stored value wins over its default: stored a=0.3 with defaults a=1 and b=1 gives a=0.3,
    // b=1.
    if (!FindIn(start, setting.key)) start.push_back(setting);
  }
  return start;
}

Settings LoadSettings() {
  const auto stored = JsonManager::FromJson<Settings>(StoredSettings::GetString(kStoredKey));
  return {GenerateSettingsList(stored.value_or(Settings()).settingsList)};
}

/// The options of this run, and who follows them.
struct SettingsState {
  Settings instance = LoadSettings();
  ListenerList<ISettingChangeListener> listeners;
};

}  // namespace

void ISettingChangeListener::RegisterListener() {
  Settings::RegisterListener(this);
}

Settings& Settings::Instance() {
  return state<SettingsState>().instance;
}

std::optional<SettingContainer> Settings::GetSetting(std::string_view key) {
  const SettingContainer* setting = FindIn(Instance().settingsList, key);
  return setting ? std::optional(*setting) : std::nullopt;
}

float Settings::GetValue(std::string_view key) {
  const SettingContainer* setting = FindIn(Instance().settingsList, key);
  return setting ? setting->value : 0;
}

void Settings::SetSetting(const std::string& key, float value) {
  SettingContainer* setting = FindIn(Instance().settingsList, key);
  if (!setting) return;
  // Going from 0.5 to 0.5 gives false, from 0.5 to 0.8 true. The new value is in place before any
  // listener runs.
  const bool changed = std::exchange(setting->value, value) != value;
  state<SettingsState>().listeners.ForEach(
      [&](auto& listener) { listener.SettingChanged(key, value, changed); });
  Save();
}

void Settings::RegisterListener(ISettingChangeListener* listener) {
  state<SettingsState>().listeners.Add(listener);
  // The listener may change settings while it hears them.
  for (const SettingContainer& setting : std::vector(SettingsList())) {
    // The value is read anew, since an earlier call in this loop may have changed it and the copy
    // still has the old one.
    listener->SettingChanged(setting.key, GetValue(setting.key), false);
  }
}

void Settings::Reset() {
  // Starting from nothing also drops stored keys that the defaults don't have.
  Instance().settingsList = GenerateSettingsList({});
  Save();
}

void Settings::Save() {
  StoredSettings::SetString(kStoredKey, JsonManager::ToJson(Instance()));
  StoredSettings::Flush();
}

ZV_DESCRIBE(SettingContainer) {
  ZV_FIELDS(key, value);
}

ZV_DESCRIBE(SettingGroups) {
  ZV_FIELDS(defaultSettings);
}

ZV_DESCRIBE(Settings) {
  ZV_FIELDS(settingsList);
}

}  // namespace zv
