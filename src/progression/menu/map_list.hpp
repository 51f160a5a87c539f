#pragma once

#include "economy/shop/marketplace.hpp"
#include "engine/core/date_time.hpp"
#include "foundation/events/event_blocks.hpp"
#include "foundation/ui/section_list.hpp"
#include "gameplay/multiplayer/rooms/room_types.hpp"

namespace zv {

/// A difficulty's tab, with the share of its maps that are completed.
class MapFilter : public SectionFilterBlock {
 public:
  Ref<Text> progressFiled;
  Ref<Rect> progressBar;
  BoolEventGroup ifCompleted;

  /// Takes the share as a float from 0 to 1.
  void UpdateFilterInfo(const std::any& info) override;
  void MoveToEndOfList() const { object->MoveToLastSibling(); }
};

/// Shows the panels whose object's name contains a text, in the same case.
class mapsearchHandler : public Component {
 public:
  std::vector<Ref<Object>> maps_panel;

  void updateSearch(const std::string& text) const;

 private:
  void OnStart() override { updateSearch(""); }
};

/// The list of maps, by difficulty.
class MapsSectionsFilter : public SectionFilterManager, public IMarketplaceCalbacks, public ILobyListener {
 public:
  /// The section of the tab that lists every map.
  static constexpr std::string_view kAllMaps = "all";

  Ref<Text> totalPlayersAmmount;
  DateTime LastUpdateTime;
  float UpdateTimer = 5;  ///< Seconds between sortings, so that tiles don't jump about under a finger.
  Ref<mapsearchHandler> search;
  Event<bool> onNothingFound;

  void OnFirstRun() override;
  void SelectFilter(SectionFilterBlock* filter) override;
  ListItems GetSectionItems(const std::string& sectionID) override;
  void PurchaseDone(const MarketItem& item) override;
  void PurchaseFailed(const MarketItem& item) override { PurchaseDone(item); }
  void OnReceivedRoomListUpdate() override;
  /// Looks through all maps for a piece of a name, in any case.
  void Search(const std::string& text);

 private:
  void OnEnable() override { MarketplaceMain::RegisterListener(this); }
  float Progress(const std::string& sectionID);
  void ArrangeTiles();

  std::string searched_;
};

}  // namespace zv
