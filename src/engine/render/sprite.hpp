#pragma once

#include <future>
#include <map>

#include "engine/render/area.hpp"
#include "engine/render/texture.hpp"

namespace zv {

/// The picture that the sprites of an atlas share. In a game that draws, its atlas has it decoded, and its
/// mipmaps made, on another thread as it loads, so that a screen that comes up with several atlases waits
/// for the largest alone; once drawn, only the GPU keeps its pixels.
class SpriteSheet {
 public:
  explicit SpriteSheet(std::string file) : file_(std::move(file)) {}

  /// As it is in the file.
  Bitmap Decode() const;
  /// Starts decoding it for drawing, unless that has begun.
  void Prepare();
  /// In pixels, without waiting for the decoding.
  glm::ivec2 Size();
  /// For drawing: premultiplied, so that filtering leaves no dark seams. Waits for the decoding.
  Texture& Premultiplied();

 private:
  /// The picture for drawing, and its mipmaps.
  struct Levels {
    Bitmap picture;
    std::vector<Bitmap> mipmaps;
  };

  std::string file_;
  std::optional<glm::ivec2> size_;
  std::future<std::optional<Levels>> prepared_;
  std::unique_ptr<Texture> texture_;
};

/// A named picture in an atlas. Its resource path is "Atlas/name".
struct Sprite {
  static constexpr const char* kAssetKind = "sprite";
  static std::shared_ptr<Sprite> Load(std::string_view path);

  /// Its own pixels.
  Bitmap Pixels() const { return sheet->Decode().Crop(corner.x, corner.y, size.x, size.y); }
  /// On the sheet's texture: `min` is its bottom left corner.
  Area Uv() const;

  std::string name;
  glm::ivec2 corner{0};  ///< Top left, in pixels from the top left of the sheet.
  glm::ivec2 size{0};
  std::shared_ptr<SpriteSheet> sheet;
};

/// The sprites made from one folder of art: `Resources::Load<SpriteAtlas>("ui")`.
class SpriteAtlas {
 public:
  static std::shared_ptr<SpriteAtlas> Load(std::string_view name);

  /// Null when it has none of that name.
  std::shared_ptr<Sprite> Find(std::string_view name) const;

  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

}  // namespace zv
