#pragma once

namespace zv {

/// Which atlases an icon is looked up in.
enum class IconType { MarketItem, Map, UIElements, Ranks, News, CountryFlag };

/// Whether an icon is a small template of its own or a sprite.
enum class IconGenerateType { fromTemplate, fromAtlas };

}  // namespace zv
