#pragma once

#include "foundation/assets/icons.hpp"
#include "foundation/events/event_blocks.hpp"
#include "foundation/settings/countries.hpp"

namespace zv {

/// Shows the flag of the local player, or of another one, and opens the country list.
class CultureSelectManager : public Component {
 public:
  BoolEventGroup ifCultureSelected;  ///< Whether the country has a flag.
  SpriteSceneEvent onSelectedCultureFlagLoad;
  bool autoRefresh = true;

  void Refresh() const { Refresh(CultureInfoStorage::LocalUserCountryInfo()); }
  void Refresh(const CountryInfo& info) const;
  void ShowPopUp();

  /// The local country as JSON, for other players' GenerateFromJson.
  std::string Generate() const;
  void GenerateFromJson(const std::string& jsonData) const;

 private:
  void OnStart() override;
};

/// One entry of the country list.
class CultureBlock : public Component {
 public:
  SpriteSceneEvent onFlagIconLoad;
  StringSceneEventFormated onDisplayNameLoad;
  CountryInfo Info;

  void Initialize(const CountryInfo& country);
  void SelectThis() const;
};

/// The searchable country list.
class CultureSelectPopUp : public Component {
 public:
  Ref<Object> cultureTemplate;
  Ref<Object> content;

  /// `onSelected` runs once, after the next selection.
  static void Show(std::function<void()> onSelected);
  static void SelectCulture(const CountryInfo& info);

  void Refresh();
  void SearchAndFilter(const std::string& terms) const;

 private:
  void OnStart() override { Refresh(); }

  std::vector<Ref<CultureBlock>> blocks_;
};

}  // namespace zv
