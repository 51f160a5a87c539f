/*
 * Shows one map as a tile and opens the pop-up from which it is launched or unlocked. GenerateUI
 * stores the map and its progress, which the tile's look, sorting and pop-up then draw on.
 * Selecting goes through SelectThis and GeneratePopUP to OpenPopUp, whose button either launches
 * the map or calls Unlock; Unlock opens the pop-up again once the purchase is answered. The tile's
 * type decides the caption, the kind of pop-up and whether player counts are refreshed.
 */
#include "progression/menu/map_tiles.hpp"

#include "engine/core/describe.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "foundation/ui/text_tools.hpp"
#include "gameplay/multiplayer/rooms/room_types.hpp"

namespace zv {
namespace {

// Low coefficients come first. Other maps get their negated player count, so 12 players give -12,
// and a pinned map stays ahead of those with fewer than 1000.
constexpr int kPinnedSortCoef = -1000;

const char* LaunchCaption(MapBlock::Type type) {
  if (type == MapBlock::Type::raceMapSelect) return "Create Room";
  return type == MapBlock::Type::raceMapJoin ? "Join Room" : "ZU VREL";
}

void ShowMark(Image* mark, bool shown, std::string_view sprite) {
  if (!mark) return;
  mark->object->SetActive(shown);
  if (shown) mark->SetSprite(IconsLoader::GetIcon(IconType::UIElements, sprite));
}

}  // namespace

Color MapBlock::SectionColor(std::string_view section) {
  const std::pair<std::string_view, Color> sectionColors[] = {{"beginner", {0.23f, 0.73f, 0.76f}},
                                                              {"easy", {0.45f, 1, 0.56f}},
                                                              {"medium", {0.95f, 0.42f, 0.41f}},
                                                              {"hard", {0.9f, 0.9f, 0.45f}},
                                                              {"vip", {1, 0.84f, 0}}};
  for (const auto& [id, color] : sectionColors) {
    if (id == section) return color;
  }
  return {1, 1, 1};
}

void MapBlock::GenerateUI(const ListItem& info) {
  MapInfo = info.As<MapsSystem::MapInfo>();
  // Stops at an item that is no map, before the lines below use it.
  if (!MapInfo) ThrowNullRef(typeid(MapsSystem::MapInfo*));
  SectionBlock::GenerateUI(MapInfo->BaseItem());
  ShowDifficulty();
  if (time) time->text = MapsManager::MapBestTimeFormated(MapsManager::GetMapBestTime(MapInfo->id));
  // Must be read before ShowState, which works from the stored value.
  progresState = MapsManager::GetMapProgressState(MapInfo->id);
  ShowState();
}

void MapBlock::ShowDifficulty() {
  const auto& sections = MapInfo->belongedSection();
  // Only the first section counts, so a map that belongs to several takes the colour of the one
  // listed first.
  const Color color = SectionColor(sections.empty() ? "" : sections.front());
  if (headerField) headerField->color = color;
  for (const auto& renderer : difficultyRenderers) renderer->color = color;
  if (difficultyIcon)
    difficultyIcon->SetSprite(Resources::Load<Sprite>("ui/difficulty_" + MapInfo->Difficulty()));
}

void MapBlock::ShowState() {
  ShowMark(completedIcon, progresState == MapProgresState::completed, "comleted_icon");
  ShowMark(blockIcon, progresState == MapProgresState::closed, "lock_map_icon");
  if (icon)
    icon->color = progresState == MapProgresState::closed ? Color{0.3f, 0.33f, 0.45f} : Color{1, 1, 1};
  if (timeBadge) timeBadge->SetActive(progresState == MapProgresState::completed);
  if (price) price->text = std::to_string(MapInfo->OpenCost);
  if (markerBlock) markerBlock->SetActive(MapInfo->OnTop);
}

int MapBlock::SortCoef() const {
  if (!MapInfo) return 0;
  return MapInfo->OnTop ? kPinnedSortCoef : -MapsManager::GetMapCurrentPlayers(MapInfo->id);
}

void MapBlock::OnFrame() {
  if (type != Type::multiplayer || !MapInfo) return;
  UIExtensions::GenerateValue(playersCount,
                              static_cast<float>(MapsManager::GetMapCurrentPlayers(MapInfo->id)));
}

void MapBlock::OnLateFrame() {
  // An empty text hides the badge even while the count itself is enabled.
  if (playersBadge) playersBadge->SetActive(playersCount->Enabled() && !playersCount->text.empty());
}

void MapBlock::SelectThis(const MapRecord& map) {
  // Creating a room must not carry on with one chosen earlier, so the target is cleared before the
  // pop-up opens.
  if (type == Type::raceMapSelect) RaceChoice::Current().targetRoomInfo = nullptr;
  GeneratePopUP(map);
}

void MapBlock::GeneratePopUP(const MapRecord& map, const Args& optional) {
  OpenPopUp(map, progresState, optional);
}

void MapBlock::Unlock(const MapRecord& map) {
  // A purchase fills the list anew, after which this tile may show another map.
  const auto showAgain = Bind(this, [this, map](const MarketItem&) {
    progresState = MapsManager::GetMapProgressState(MapInfo->id);
    OpenPopUp(map, MapsManager::GetMapProgressState(map->id), {});
  });
  MapsManager::TryUnlockMap(map, showAgain, showAgain);
}

void MapBlock::OpenPopUp(const MapRecord& map, MapProgresState progress, const Args& optional) {
  MessageButton button{.isCloseButton = true};
  // A room can be joined even on a map that is closed to this player, while creating one on a
  // closed map leads to the unlock button.
  if (progress != MapProgresState::closed || type == Type::raceMapJoin) {
    button.name = LaunchCaption(type);
    // Copies the map and the type, so that launching doesn't depend on the tile. Unlocking does
    // need the tile and goes through Bind.
    button.messageDelegate = [map, mode = type] { MapsManager::LauncGame(map, mode); };
  } else {
    button.name = "<color=\"#00FA9A\">UNLOCK NOW</Color> " + std::to_string(map->OpenCost);
    button.icon = IconsLoader::GetIcon(IconType::MarketItem, "soft");
    button.messageDelegate = Bind(this, [this, map] { Unlock(map); });
    button.color = {0.25f, 0.33f, 0.6f};
  }
  const bool race = type == Type::raceMapSelect || type == Type::raceMapJoin;
  const auto nothing = [] {};
  // MapInfoPopUP::UpdateFunctionality reads the last three values by position, so their order and
  // types must match it. `optional` is passed even when empty, which means there is no room to
  // join.
  MessageManager::GenerateMessage(map->displayName(), "", {button}, nothing, 0,
                                  race ? "RaceCreateRoom" : "MapInfoPopUp",
                                  {std::any(map), std::any(progress), std::any(optional)});
}

ZV_DESCRIBE(MapBlock, SectionBlock) {
  ZV_FIELDS(time, timeBadge, price, playersCount, playersBadge, blockIcon, markerBlock, completedIcon,
            difficultyRenderers, difficultyIcon);
  ZV_OPERATIONS(TryUnlock);
  type.Field("type", &MapBlock::type);
  // SelectThis is overloaded, so a lambda picks the form without arguments; the call stays
  // virtual.
  type.Operation("SelectThis", [](MapBlock& block) { block.SelectThis(); });
}

ZV_DESCRIBE(MapRewardBlock, SectionBlock) {}

}  // namespace zv
