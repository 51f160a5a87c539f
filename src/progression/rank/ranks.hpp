#pragma once

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "progression/rank/rank_borders.hpp"

namespace zv {

/// The player's experience, one point for every finish, and the menu's display of the rank it gives.
class RanksManager : public Component {
 public:
  Ref<Image> rankUI;
  Ref<Text> rang_text;
  int curr = 0;  ///< The rank shown last.

  static RanksManager* Instance();
  static int CurrentExp();
  static void StoreExp(int experience);
  static int CalculateRank(int experience) { return RankOf(experience); }
  static int Rank() { return CalculateRank(CurrentExp()); }
  static std::shared_ptr<Sprite> GenerateIcon(int rank);

 private:
  void OnCreate() override;
};

}  // namespace zv
