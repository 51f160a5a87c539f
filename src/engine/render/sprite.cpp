#include "engine/render/sprite.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

namespace zv {

Bitmap SpriteSheet::Decode() const {
  const auto bytes = Resources::ReadBytes(file_);
  if (auto bitmap = bytes ? DecodePng(*bytes) : std::nullopt) return std::move(*bitmap);
  Log::Error("The picture " + file_ + " is missing or damaged");
  return {1, 1};
}

Texture& SpriteSheet::Premultiplied() {
  if (texture_) return *texture_;
  Bitmap bitmap = Decode();
  std::uint8_t* const end = bitmap.pixels.data() + bitmap.pixels.size();
  for (std::uint8_t* pixel = bitmap.pixels.data(); pixel != end; pixel += 4) {
    if (pixel[3] == 255) continue;
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>((pixel[i] * pixel[3] + 127) / 255);
  }
  texture_ = std::make_unique<Texture>(std::move(bitmap), TextureOptions{.mipmaps = true});
  return *texture_;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == path.npos) return nullptr;
  const auto atlas = Resources::Load<SpriteAtlas>(path.substr(0, slash));
  return atlas ? atlas->Find(path.substr(slash + 1)) : nullptr;
}

Area Sprite::Uv() const {
  const Vec2 whole = sheet->Premultiplied().Size();
  return {Vec2(corner.x, corner.y + size.y) / whole, Vec2(corner.x + size.x, corner.y) / whole};
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view name) {
  const std::string path = "atlases/" + std::string(name);
  const auto document = Resources::ReadDocument(path);
  if (!document) return nullptr;
  const auto sheet = std::make_shared<SpriteSheet>(path + ".png");
  auto atlas = std::make_shared<SpriteAtlas>();
  try {
    for (const auto& [spriteName, place] : document->At("sprites").AsMap()) {
      const glm::ivec4 box = FromValue<Vec4>(place);
      atlas->sprites[spriteName] =
          std::make_shared<Sprite>(Sprite{spriteName, {box.x, box.y}, {box.z, box.w}, sheet});
    }
  } catch (const DataError& error) {
    Log::Error("The atlas " + path + " is damaged: " + error.what());
    return nullptr;
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const {
  const auto found = sprites.find(name);
  return found == sprites.end() ? nullptr : found->second;
}

}  // namespace zv
