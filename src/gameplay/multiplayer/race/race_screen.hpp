#pragma once

#include "economy/items/rewards.hpp"
#include "foundation/ui/section_list.hpp"
#include "gameplay/multiplayer/race/race_match.hpp"

namespace zv {

/// Shows the race: its state, its countdown, and the sections "Racers" and "Spectators".
class RaceDisplayManager : public SectionFilterManager {
 public:
  /// What is shown in one state.
  struct RaceStateDisplay {
    RaceGameManager::RaceState state = RaceGameManager::RaceState::Waiting;
    Ref<Object> object;
    Ref<Text> textField;  ///< Optional. It gets the prefix and the countdown.
    std::string prefix;
  };

  std::vector<RaceStateDisplay> stateDisplays;
  Ref<Object> board;  ///< Holds the lists; shown once there is a record.

  ListItems GetSectionItems(const std::string& sectionID) override;

 private:
  void OnStart() override;
  void OnFrame() override;

  std::vector<RaceGameManager::Participant> listed_;
};

/// One participant in a list.
class ParticipantUI : public SectionBlock {
 public:
  Ref<Text> timeField;
  Ref<Text> placeField;     ///< Empty without a finish.
  Ref<Object> localMarker;  ///< Shown in the local player's entry.

  void GenerateUI(const ListItem& info) override;
};

/// Grants a round's prize, and shows it for a while.
class RacePrize : public Component {
 public:
  Ref<Object> card;
  Ref<Text> titleField;
  Ref<SectionBlock> rewardView;
  float seconds = 5;
  Event<> onAwarded;

  void Award(const std::string& title, const std::string& itemId, int ammount);

 private:
  void OnLateFrame() override;
  Routine HideLater();

  RoutineHandle hiding_;
};

}  // namespace zv
