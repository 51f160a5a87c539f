#pragma once

#include "economy/shop/marketplace.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

/// Spends a counted item, shows how many are left, and offers more when they have run out.
class MarketItemDisposer : public Component, public IMarketplaceCalbacks {
 public:
  using Result = std::function<void(bool)>;

  std::string selectedEventId;
  BoolEventGroup onDisposeFinished;
  BoolEventGroup onDisposeChecked;
  StringSceneEventFormated onDisplay;          ///< The count that is left.
  StringSceneEventFormated onDisplayRequired;  ///< What one spend takes.

  /// Null when there is no such event.
  static DisposeItemEvent* GetEvent(std::string_view id);

  void SelectEvent(const std::string& id) { selectedEventId = id; }
  /// Refills when that is due, and shows the numbers.
  void Refresh() const;

  // Spending. An unknown event reports false.
  void DisposeSeleceted() const;
  void DisposeSeleceted(const Result& success) const { DisposeEvent(selectedEventId, success); }
  void DisposeEvent(std::string_view id, const Result& success) const;
  static void DisposeEvent(const DisposeItemEvent* event, const Result& success);
  static void SDisposeEvent(std::string_view id, const Result& success);

  // Checking. An unknown event reports true, since nothing stands in the way.
  void CheckDisposeSeleceted() const;
  static void CheckDispose(std::string_view id, const Result& success);
  static void CheckDispose(const DisposeItemEvent* event, const Result& success);
  static void TryShowRefilPopUp(const DisposeItemEvent& event);

  void RegisterListener() { MarketplaceMain::RegisterListener(this); }
  void PurchaseDone(const MarketItem&) override { ShowCount(); }
  void PurchaseFailed(const MarketItem&) override { ShowCount(); }

 private:
  void OnStart() override;
  void ShowCount() const;
};

}  // namespace zv
