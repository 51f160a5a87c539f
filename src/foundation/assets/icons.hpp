#pragma once

#include <filesystem>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/assets/icon_types.hpp"

namespace zv {

using SpriteSceneEvent = Event<Asset<Sprite>>;

/// Finds icons by kind and name. A kind's atlases are loaded when it is first asked for.
class IconsLoader {
 public:
  /// In search order; a slot is empty where the package has no such atlas.
  using Atlases = std::vector<std::shared_ptr<SpriteAtlas>>;

  /// Logs an error and gives null when no atlas of the kind has it.
  static std::shared_ptr<Sprite> GetIcon(IconType type, std::string_view name);
  static const Atlases* GetAtlas(IconType type);

  // For tools. A camera's texture is saved without alpha.
  [[nodiscard]] static bool SaveTexture2d(Texture& texture, const std::filesystem::path& file,
                                          bool alpha = true);
  [[nodiscard]] static bool SaveTexture2d(const Sprite& sprite, const std::filesystem::path& file);
  static std::shared_ptr<Texture> TextureFromSprite(const Sprite& sprite);
};

/// Base of the views that show an icon: a sprite, or an instance of an icon template.
class IconGenerator : public Component {
 public:
  Ref<Object> iconPanel;  ///< Without it, nothing is shown.
  Ref<Image> icon;

  virtual void UpdateIcon(IconGenerateType generateType, IconType iconType, const std::string& iconName);

 private:
  Ref<Object> lastIconLoaded;
};

/// A text with an optional icon.
class TextWithIconGroup : public IconGenerator {
 public:
  Ref<Text> textSizeController;  ///< Holds the same words as `textDisplay`, for layouts to measure.
  Ref<Text> textDisplay;

  void GenerateUI(const std::string& text);
  void GenerateUI(const std::string& text, IconGenerateType generateType, IconType iconType,
                  const std::string& iconName);
};

/// Shows the icon that the scene names.
class AutoIconGenerator : public IconGenerator {
 public:
  IconGenerateType generateType = IconGenerateType::fromTemplate;
  IconType iconType = IconType::MarketItem;
  std::string iconName;

 private:
  void OnStart() override { UpdateIcon(generateType, iconType, iconName); }
};

}  // namespace zv
