#pragma once

#include "foundation/ui/section_list.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {

/// The tile of one map. Selecting it opens the map's pop-up.
class MapBlock : public SectionBlock {
 public:
  using Type = MapLaunchType;

  Ref<Text> time;
  Ref<Object> timeBadge;  ///< Shown once there is a time.
  Ref<Text> price;        ///< Of unlocking.
  Ref<Text> playersCount;
  Ref<Object> playersBadge;  ///< Shown while `playersCount` is.
  Ref<Image> blockIcon;
  Ref<Object> markerBlock;
  Ref<Image> completedIcon;
  std::vector<Ref<Image>> difficultyRenderers;
  Ref<Image> difficultyIcon;
  Type type = Type::singleplayer;
  MapRecord MapInfo;
  MapProgresState progresState = MapProgresState::closed;

  /// White for a section that is no difficulty.
  static Color SectionColor(std::string_view section);

  /// Takes a MapRecord.
  void GenerateUI(const ListItem& info) override;
  /// Pinned maps first, then the busiest.
  int SortCoef() const override;
  virtual void SelectThis() { SelectThis(MapInfo); }
  void SelectThis(const MapRecord& map);
  /// For a race room, `optional` holds its name and its password, as std::string.
  void GeneratePopUP(const MapRecord& map, const Args& optional = {});
  void TryUnlock() { Unlock(MapInfo); }

 protected:
  void OnFrame() override;

 private:
  void OnLateFrame() override;
  void OpenPopUp(const MapRecord& map, MapProgresState progress, const Args& optional);
  void Unlock(const MapRecord& map);
  void ShowDifficulty();
  void ShowState();
};

/// One reward in a map's pop-up.
class MapRewardBlock : public SectionBlock {};

}  // namespace zv
