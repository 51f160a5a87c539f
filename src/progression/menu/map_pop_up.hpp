#pragma once

#include "economy/items/rewards_display.hpp"
#include "engine/ui/input_field.hpp"
#include "foundation/assets/icons.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {

/// A map before it is launched: its picture, records and rewards and, for a race, the room's name and
/// password.
class MapInfoPopUP : public InfoPopUP {
 public:
  Ref<IconGenerator> mapIcon;
  Ref<Image> comletedIcon;
  Ref<Image> lockedIcon;
  std::vector<Ref<Object>> lockedRenderers;
  Ref<Text> descriptionField;
  Ref<Text> bestScoreField;
  Ref<RewardsDisplay> rewardsDisplay;
  Ref<InputField> roomDisplayName;  ///< Only in the race pop-up.
  Ref<Object> roomPasswordField;
  MapRecord localInfo;

  /// Takes the MapRecord, its MapProgresState, and Args that are empty or hold a room's name and password.
  void UpdateFunctionality(const Args& infos) override;
  void TryShowLeaderboard() const;
  static void UpdateRoomName(const std::string& name);
  static void UpdateRoomPassword(const std::string& password);

 private:
  void ShowRoom(const Args& room) const;
  void ShowRecords();
  void ShowState(MapProgresState progress) const;
};

}  // namespace zv
