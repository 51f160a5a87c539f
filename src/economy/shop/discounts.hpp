#pragma once

#include "economy/shop/offers.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

/// The badge of a discount: the old price struck through, the percentage and perhaps the time left.
class DiscountUI : public Component {
 public:
  std::string prefix = "-";
  std::vector<Ref<Object>> renderers;  ///< Shown only while the discount runs.
  BoolEventGroup onActivate;
  Ref<Text> oldPrice;
  Ref<Text> percentage;
  Ref<Text> timer;         ///< With it, the badge switches itself off unless a countdown runs.
  Ref<Text> defaultPrice;  ///< Gets the reduced price.
  Offer localInfo;
  bool countTimer = false;
  bool discDisabled = false;
  bool activatedLocal = false;  ///< The badge starts its offer's timed discount.
  bool disableDirty = false;

  /// A null argument keeps what the badge has.
  void Generate(const Offer& info, Text* defaultPriceText);
  void TryGenerate(const Offer& item) { Generate(item, nullptr); }
  void Activate();
  /// For good.
  void DisableDiscount();

 private:
  void OnFrame() override;
  void Show(bool active) const;
};

/// Compares the prices of two offers.
class DiscountGenerator : public Component {
 public:
  std::string baseProductId;
  std::string discountProductId;
  StringSceneEventFormated onOldPriceUpdate;
  StringSceneEventFormated onNewPriceUpdate;
  StringSceneEventFormated onDiscountPercentageCalculated;

  void Calculate() const;

 private:
  void OnStart() override { Calculate(); }
};

}  // namespace zv
