/*
 * Turns an atlas, stored as one PNG and a document of named boxes, into sprites that share a
 * sheet. SpriteAtlas::Load reads the boxes and may start the decoding, and Sprite::Load finds one
 * sprite through its atlas. A sheet moves from nothing begun, to a future that a background job
 * fills, to a texture. Premultiplied takes it to that last state, waiting if it must, while Size
 * answers early when the PNG's size could be read.
 */
#include "engine/render/sprite.hpp"

#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

namespace zv {
namespace {

void Premultiply(Bitmap& bitmap) {
  std::uint8_t* const end = bitmap.pixels.data() + bitmap.pixels.size();
  for (std::uint8_t* pixel = bitmap.pixels.data(); pixel != end; pixel += 4) {
    // Opaque pixels would come out unchanged. For the others the division rounds to nearest: a
    // channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
    if (pixel[3] == 255) continue;
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>((pixel[i] * pixel[3] + 127) / 255);
  }
}

}  // namespace

Bitmap SpriteSheet::Decode() const {
  const auto bytes = Resources::ReadBytes(file_);
  if (auto bitmap = bytes ? DecodePng(*bytes) : std::nullopt) return std::move(*bitmap);
  Log::Error("The picture " + file_ + " is missing or damaged");
  return {1, 1};
}

void SpriteSheet::Prepare() {
  // Premultiplied empties the future but fills `texture_` in its place, so one of the two shows
  // that the work has begun.
  if (texture_ || prepared_.valid()) return;
  // Read on this thread, whose resources they are, and decoded on another.
  auto bytes = std::make_shared<std::optional<Bytes>>(Resources::ReadBytes(file_));
  if (*bytes) size_ = PngSize(**bytes);
  auto result = std::make_shared<std::promise<std::optional<Levels>>>();
  prepared_ = result->get_future();
  // The job holds the bytes and the promise but not `this`, so the sheet may be destroyed while it
  // runs.
  app().RunInBackground(
      [bytes, result] {
        std::optional<Bitmap> bitmap = *bytes ? DecodePng(**bytes) : std::nullopt;
        if (!bitmap) return result->set_value(std::nullopt);
        Premultiply(*bitmap);
        Levels levels{std::move(*bitmap), {}};
        // `larger` is set anew after each push, because a growing vector moves its bitmaps. A 4 by
        // 4 picture gets levels of 2 by 2 and 1 by 1.
        for (const Bitmap* larger = &levels.picture; larger->width > 1 || larger->height > 1;
             larger = &levels.mipmaps.back()) {
          levels.mipmaps.push_back(larger->Halved());
        }
        result->set_value(std::move(levels));
      },
      [] {});
}

glm::ivec2 SpriteSheet::Size() {
  if (!texture_ && !size_) Prepare();
  // When the size could not be read from the file, this waits for the texture, which is 1 by 1 for
  // a missing picture.
  return size_ && !texture_ ? *size_ : Premultiplied().Size();
}

Texture& SpriteSheet::Premultiplied() {
  if (texture_) return *texture_;
  Prepare();
  std::optional<Levels> levels = prepared_.get();
  if (!levels) Log::Error("The picture " + file_ + " is missing or damaged");
  const TextureOptions options{.mipmaps = true, .onlyOnGpu = true};
  texture_ = levels
                 ? std::make_unique<Texture>(std::move(levels->picture), std::move(levels->mipmaps), options)
                 : std::make_unique<Texture>(Bitmap(1, 1), options);
  return *texture_;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  // The last slash divides the path, so "ui/icons/star" is the sprite "star" of the atlas
  // "ui/icons".
  const std::size_t slash = path.rfind('/');
  if (slash == path.npos) return nullptr;
  const auto atlas = Resources::Load<SpriteAtlas>(path.substr(0, slash));
  return atlas ? atlas->Find(path.substr(slash + 1)) : nullptr;
}

Area Sprite::Uv() const {
  const Vec2 whole = sheet->Size();
  // Texture rows count downwards, so the bottom edge has the larger y. A corner of (10, 20) and a
  // size of (30, 40) on a 100 by 200 sheet give (0.1, 0.3) and (0.4, 0.1).
  return {Vec2(corner.x, corner.y + size.y) / whole, Vec2(corner.x + size.x, corner.y) / whole};
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view name) {
  const std::string path = "atlases/" + std::string(name);
  const auto document = Resources::ReadDocument(path);
  if (!document) return nullptr;
  const auto sheet = std::make_shared<SpriteSheet>(path + ".png");
  // A game that draws will draw from it soon; one that never draws, such as a headless one, never decodes it.
  if (HasDrawn()) sheet->Prepare();
  auto atlas = std::make_shared<SpriteAtlas>();
  try {
    // Each box is x, y, width and height. A single damaged one rejects the whole atlas.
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
