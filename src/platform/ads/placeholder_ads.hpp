#pragma once

#include <memory>

#include "platform/ads/ad_service.hpp"

namespace zv {

class Object;

/// The advertising of a desktop: cards and a banner that say that they stand in for advertisements.
/// `cardParent` gives the canvas object on which a card opens.
std::shared_ptr<AdService> MakePlaceholderAds(std::function<Object*()> cardParent);

}  // namespace zv
