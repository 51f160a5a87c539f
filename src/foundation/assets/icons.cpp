/*
 * Finds icon sprites in atlases that are loaded on demand, and shows them in the UI. IconsLoader
 * keeps the atlases by kind in the App's state and searches them in order. UpdateIcon either puts
 * such a sprite into an image or instantiates a template under the panel, and the text group
 * builds on it to pair words with an icon.
 */
#include "foundation/assets/icons.hpp"

#include "engine/core/describe.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {
namespace {

/// The atlases of one kind of icon.
struct AtlasStorage {
  IconType type;
  // Resource paths in search order: when two atlases hold the same name, the earlier one wins.
  std::vector<std::string> path;
  // Stays empty until the kind is first asked for.
  IconsLoader::Atlases atlas;
};

struct IconState {
  std::vector<AtlasStorage> atlasList{
      {IconType::MarketItem,
       {"MarketplaceIcons/MarketplaceAtlas", "MarketplaceIcons/Gloves", "MarketplaceIcons/Knifes",
        "MarketplaceIcons/Skins", "MarketplaceIcons/Weapons", "MarketplaceIcons/EliteKnifes"}},
      {IconType::Map,
       {"MapsAtlas_1", "MapsAtlas_2", "MapsAtlas_3", "MapsAtlas_4", "MapsAtlas_5", "MapsAtlas_6",
        "MapsAtlas_7"}},
      {IconType::UIElements, {"UIElements"}},
      {IconType::Ranks, {"Ranks"}},
      {IconType::News, {"News"}},
      {IconType::CountryFlag, {"CountryFlags"}},
  };
};

}  // namespace

const IconsLoader::Atlases* IconsLoader::GetAtlas(IconType type) {
  auto& atlasList = state<IconState>().atlasList;
  const auto storage = std::ranges::find(atlasList, type, &AtlasStorage::type);
  if (storage == atlasList.end()) {
    Debugger::Error("[IconsLoader]<GetAtlas> Can't find atlas of type: " + EnumName(type));
    return nullptr;
  }
  // An empty list means not loaded yet. An atlas that isn't there still fills its slot with null,
  // so it isn't looked for again.
  if (storage->atlas.empty()) {
    for (const std::string& path : storage->path)
      storage->atlas.push_back(Resources::Load<SpriteAtlas>(path));
  }
  return &storage->atlas;
}

std::shared_ptr<Sprite> IconsLoader::GetIcon(IconType type, std::string_view name) {
  if (const Atlases* atlases = GetAtlas(type)) {
    for (const auto& atlas : *atlases) {
      // Skips the null slots of absent atlases.
      if (auto sprite = atlas ? atlas->Find(name) : nullptr) return sprite;
    }
  }
  Debugger::Error("[IconsLoader]<GetIcon> Can't find icon of type: " + EnumName(type) +
                  ", with name: " + std::string(name));
  return nullptr;
}

bool IconsLoader::SaveTexture2d(Texture& texture, const std::filesystem::path& file, bool alpha) {
  return WritePng(file, texture.Pixels(), alpha);
}

bool IconsLoader::SaveTexture2d(const Sprite& sprite, const std::filesystem::path& file) {
  return SaveTexture2d(*TextureFromSprite(sprite), file);
}

std::shared_ptr<Texture> IconsLoader::TextureFromSprite(const Sprite& sprite) {
  // Makes a new texture at each call, which the caller owns.
  return std::make_shared<Texture>(sprite.Pixels());
}

void IconGenerator::UpdateIcon(IconGenerateType generateType, IconType iconType,
                               const std::string& iconName) {
  // The old instance goes first, even when there is no panel or an atlas icon follows, so two
  // icons never overlap. The exchange clears the reference before the object is destroyed.
  if (lastIconLoaded) std::exchange(lastIconLoaded, nullptr)->Destroy();
  if (!iconPanel) return;
  const bool fromAtlas = generateType == IconGenerateType::fromAtlas;
  // The image is switched off for a template, which brings its own picture.
  if (icon) icon->SetEnabled(fromAtlas);
  if (fromAtlas) {
    // An unknown name passes a null sprite on to the image.
    if (icon) icon->SetSprite(IconsLoader::GetIcon(iconType, iconName));
  } else if (const Object* iconTemplate = LoadTemplate("MarketplaceIcons/" + iconName)) {
    lastIconLoaded = Instantiate(iconTemplate, iconPanel);
  }
}

void TextWithIconGroup::GenerateUI(const std::string& text) {
  if (textSizeController) textSizeController->text = text;
  // Unlike the other two references, textDisplay is required.
  textDisplay->text = text;
  if (iconPanel) iconPanel->SetActive(false);
}

void TextWithIconGroup::GenerateUI(const std::string& text, IconGenerateType generateType, IconType iconType,
                                   const std::string& iconName) {
  GenerateUI(text);
  // Must come after GenerateUI(text), which hides the panel.
  if (iconPanel) iconPanel->SetActive(true);
  UpdateIcon(generateType, iconType, iconName);
}

ZV_DESCRIBE(IconGenerator, Component) {
  ZV_FIELDS(iconPanel, icon);
  ZV_OPERATIONS(UpdateIcon);
}

ZV_DESCRIBE(TextWithIconGroup, IconGenerator) {
  ZV_FIELDS(textSizeController, textDisplay);
  // The lambda picks the overload that takes only a text.
  type.Operation("GenerateUI",
                 [](TextWithIconGroup& group, const std::string& text) { group.GenerateUI(text); });
}

ZV_DESCRIBE(AutoIconGenerator, IconGenerator) {
  ZV_FIELDS(generateType, iconType, iconName);
}

}  // namespace zv
