/*
 * Fills the map list by section, orders its tiles, filters them by a typed text and shows how much
 * of each section is completed. MapsSectionsFilter supplies the items and SectionFilterManager
 * handles the sections; ArrangeTiles has to follow a change of section or content, because it
 * sorts the tiles and applies the stored search again. A room update only sorts and refreshes the
 * player total.
 */
#include "progression/menu/map_list.hpp"

#include "engine/core/describe.hpp"
#include "foundation/ui/text_tools.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {

void MapFilter::UpdateFilterInfo(const std::any& info) {
  // The value must hold exactly a float, as Progress returns; with another type any_cast throws.
  const float progress = std::any_cast<float>(info);
  if (progressBar) progressBar->SetAnchors(progressBar->AnchorMin(), {progress, progressBar->AnchorMax().y});
  if (progressFiled)
    progressFiled->text = "Overall Progress " + std::to_string(RoundToInt(progress * 100)) + "%";
  // Tests the share itself, not the rounded text: 0.996 reads as 100% but doesn't count as
  // completed.
  ifCompleted.Invoke(progress >= 1);
}

void mapsearchHandler::updateSearch(const std::string& text) const {
  for (const auto& panel : maps_panel) panel->SetActive(Contains(panel->name, text));
}

void MapsSectionsFilter::OnFirstRun() {
  MultiplierMainManager::RegisterLobyListener(this);
  SectionFilterManager::OnFirstRun();
  ArrangeTiles();
  for (const auto& tab : sectionsFilters) tab->UpdateFilterInfo(Progress(tab->sectionID));
  UIExtensions::GenerateValue(totalPlayersAmmount,
                              static_cast<float>(MultiplierMainManager::FilteredPlayersCount()));
}

void MapsSectionsFilter::SelectFilter(SectionFilterBlock* filter) {
  SectionFilterManager::SelectFilter(filter);
  ArrangeTiles();
}

ListItems MapsSectionsFilter::GetSectionItems(const std::string& sectionID) {
  ListItems items;
  for (const MapRecord& map : MapsList::Maps()) {
    if (map->active() && (sectionID == kAllMaps || map->BelongsTo(sectionID))) items.push_back(map);
  }
  return items;
}

float MapsSectionsFilter::Progress(const std::string& sectionID) {
  if (sectionID != kAllMaps) return MapsManager::GetSectionProgress(sectionID);
  const ListItems maps = GetSectionItems(sectionID);
  const auto completed = std::ranges::count_if(
      maps, [](const ListItem& map) { return MapsManager::MapComleted(map.As<MapsSystem::MapInfo>()->id); });
  // The casts come before the division, so 3 of 12 gives 0.25 and not 0. An empty list gives 0
  // without dividing by zero.
  return maps.empty() ? 0 : static_cast<float>(completed) / static_cast<float>(maps.size());
}

void MapsSectionsFilter::Search(const std::string& text) {
  searched_ = ToLower(Trim(text));
  // A text switches to the list of all maps, whichever tab was open. An empty one keeps the
  // current section, and ArrangeTiles then lifts the filter.
  if (!searched_.empty()) GenerateSection(std::string(kAllMaps));
  ArrangeTiles();
}

void MapsSectionsFilter::ArrangeTiles() {
  if (generateType != GenerateType::hideSections || lastSection < 0) return TrySortSections();
  const std::string& shown = sectionsFilters[lastSection]->sectionID;
  // The sections share their tiles, so what the others remember of them would spoil this one's order.
  std::erase_if(sectionLists, [&](const auto& section) { return section.first != shown; });
  TrySortSections();
  if (!search) return;
  search->maps_panel.clear();
  for (const auto& tile : sectionLists[shown].blocks) {
    // updateSearch compares case as it stands and `searched_` is in lower case, so the names must
    // be too.
    tile->object->name = ToLower(tile->SectionItemInfo->displayName);
    search->maps_panel.push_back(tile->object);
  }
  search->updateSearch(searched_);
  // Reads each tile's own flag, which updateSearch has just set, so the order matters. A list
  // without tiles also counts as nothing found.
  onNothingFound.Invoke(
      std::ranges::none_of(search->maps_panel, [](const auto& tile) { return tile->ActiveSelf(); }));
}

void MapsSectionsFilter::PurchaseDone(const MarketItem& item) {
  if (!item.BaseItem() || item.typeInfo() != SectionItemType::map) return;
  // Calls the base version, because the one of this class would register the room listener a
  // second time.
  SectionFilterManager::OnFirstRun();
  ArrangeTiles();
}

void MapsSectionsFilter::OnReceivedRoomListUpdate() {
  const DateTime now = app().DeviceClock().UtcNow();
  // Updates that come too soon are dropped, not put off: with 5 seconds, one that comes 3 seconds
  // after a sorting does nothing and one after 6 sorts again.
  if (ToSeconds(now - LastUpdateTime) <= UpdateTimer) return;
  TrySortSections();
  UIExtensions::GenerateValue(totalPlayersAmmount,
                              static_cast<float>(MultiplierMainManager::FilteredPlayersCount()));
  LastUpdateTime = now;
}

ZV_DESCRIBE(MapFilter, SectionFilterBlock) {
  ZV_FIELDS(progressFiled, progressBar, ifCompleted);
  ZV_OPERATIONS(MoveToEndOfList);
}

ZV_DESCRIBE(mapsearchHandler, Component) {
  ZV_FIELDS(maps_panel);
  ZV_OPERATIONS(updateSearch);
}

ZV_DESCRIBE(MapsSectionsFilter, SectionFilterManager) {
  ZV_FIELDS(totalPlayersAmmount, UpdateTimer, search, onNothingFound);
  ZV_OPERATIONS(Search);
}

}  // namespace zv
