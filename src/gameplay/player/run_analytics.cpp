/*
 * Sends one analytics event per call; offline runs get the single-player label and other modes,
 * races included, share the multiplayer one.
 */
#include "gameplay/player/run_analytics.hpp"

#include "foundation/log/analytics.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"

namespace zv {

void LogRunEvent(const std::string& action, const std::string& info, const std::string& moreInfo) {
  const bool alone = MultiplierMainManager::CurrentMode() == RoomType::offline;
  am_Stratum::Event(alone ? "Singleplayer" : "Multiplayer standart", action, info + " (" + moreInfo + ")");
}

}  // namespace zv
