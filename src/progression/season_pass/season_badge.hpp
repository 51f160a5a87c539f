#pragma once

#include "foundation/events/event_blocks.hpp"

namespace zv {

/// The season pass badge: which pass a player holds and the level reached, as JSON text for others, and
/// shown from such text.
class SPM_VrelComponent : public Component {
 public:
  /// What the badge shows. An empty ticket shows nothing.
  struct Info {
    std::string ticket;  ///< "season_pass_premium", "season_pass" or empty.
    int level = 0;
  };

  StringSceneEventFormated onTicketLoad;
  StringSceneEventFormated onLevelRefresh;

  /// The local player's badge, shown here too.
  std::string Generate() const;
  /// Text that is no badge changes nothing.
  void GenerateFromJson(const std::string& text) const;

 private:
  void Apply(const Info& info) const;
};

}  // namespace zv
