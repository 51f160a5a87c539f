#pragma once

#include "foundation/ui/section_list.hpp"

namespace zv {

/// Shows a catalogue item, named by its id, with its icon and name.
class ItemIconView : public SectionBlock {
 public:
  /// Logs an error for an unknown item and leaves the view as it was.
  void ShowItem(const std::string& itemId);
};

/// Grants rewards that a scene names by item and amount, and shows them in the reward pop-up.
class RewardGranter : public Component {
 public:
  std::string grantedText = "Reward claimed!";
  std::string previewText = "Reward";

  /// Gives so many of the item to the player.
  void Grant(const std::string& itemId, int ammount) const;
  /// Shows what the reward would be, and gives nothing.
  void Preview(const std::string& itemId, int ammount) const;
};

}  // namespace zv
