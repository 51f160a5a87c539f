/*
 * Keeps a picture in memory and its copy in an OpenGL texture in step. Making, updating or
 * replacing a texture touches the memory alone and notes what is stale, in `allocated_` and one
 * range of changed rows. Bind does the uploading, all of it the first time and the changed rows
 * later. For a camera's texture the data flows the other way, and Pixels reads it back.
 */
#include "engine/render/texture.hpp"

#include "engine/core/log.hpp"
#include "engine/render/gl.hpp"
#include "engine/resources/resources.hpp"

namespace zv {
namespace {

GLenum Format(const Bitmap& bitmap) {
  return bitmap.channels == 1 ? GL_RED : GL_RGBA;
}

// Applies to the texture that is bound at the time. With `coverage`, the single channel becomes
// the alpha of white: a byte of 128 is sampled as about (1, 1, 1, 0.5).
void SetSampling(const TextureOptions& options, bool coverage) {
  const auto set = [](GLenum parameter, GLint value) { glTexParameteri(GL_TEXTURE_2D, parameter, value); };
  const GLint filter = options.smooth ? GL_LINEAR : GL_NEAREST;
  set(GL_TEXTURE_MAG_FILTER, filter);
  set(GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
  set(GL_TEXTURE_WRAP_S, options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  set(GL_TEXTURE_WRAP_T, options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  set(GL_TEXTURE_SWIZZLE_R, coverage ? GL_ONE : GL_RED);
  set(GL_TEXTURE_SWIZZLE_G, coverage ? GL_ONE : GL_GREEN);
  set(GL_TEXTURE_SWIZZLE_B, coverage ? GL_ONE : GL_BLUE);
  set(GL_TEXTURE_SWIZZLE_A, coverage ? GL_RED : GL_ALPHA);
}

}  // namespace

Texture::Texture(Bitmap bitmap, TextureOptions options) : bitmap_(std::move(bitmap)), options_(options) {}

Texture::Texture(Bitmap bitmap, std::vector<Bitmap> mipmaps, TextureOptions options)
    : bitmap_(std::move(bitmap)), mipmaps_(std::move(mipmaps)), options_(options) {}

Texture::Texture(glm::ivec2 size) : drawnByCamera_(true) {
  // Just the size is set. The bitmap has no pixels until Pixels reads them back.
  bitmap_.width = std::max(size.x, 1);
  bitmap_.height = std::max(size.y, 1);
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  const std::string file = std::string(path) + ".png";
  const auto bytes = Resources::ReadBytes(file);
  if (!bytes) return nullptr;
  if (auto bitmap = DecodePng(*bytes)) return std::make_shared<Texture>(std::move(*bitmap));
  Log::Error("The picture " + file + " is damaged");
  return nullptr;
}

const Bitmap& Texture::Pixels() {
  if (!drawnByCamera_) return bitmap_;
  ActivateGpu();
  gl::Framebuffer reader;
  // Bind also allocates the texture if nothing has been drawn into it yet. The next call
  // overwrites the bitmap that is returned here.
  reader.BindTexture(Size(), Bind());
  bitmap_ = ReadFramebuffer(Size());
  return bitmap_;
}

void Texture::Update(int x, int y, const Bitmap& patch) {
  // Nothing to paste into: a camera's texture that was not read back, or pixels let go after their
  // upload.
  if (bitmap_.pixels.empty()) return;
  bitmap_.Paste(x, y, patch);
  const int first = std::clamp(y, 0, Height());
  // One range covers all changes: two rows at 2 and two at 10 make rows 2 to 11 upload together.
  // When the range is empty, its old start is ignored.
  firstChangedRow_ = firstChangedRow_ < endOfChangedRows_ ? std::min(firstChangedRow_, first) : first;
  endOfChangedRows_ = std::max(endOfChangedRows_, std::min(y + patch.height, Height()));
}

void Texture::Replace(Bitmap bitmap) {
  bitmap_ = std::move(bitmap);
  mipmaps_.clear();
  drawnByCamera_ = false;
  // The new picture may differ in size, so the next Bind must allocate again and not patch rows.
  allocated_ = false;
}

unsigned Texture::Bind(int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_.Name());
  if (allocated_ && firstChangedRow_ >= endOfChangedRows_) return texture_.Name();

  // Rows are packed without gaps. At OpenGL's default alignment of 4, a one-channel row 5 pixels
  // wide would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool first = !std::exchange(allocated_, true);
  first ? Allocate() : UploadChangedRows();
  // Mipmaps that came with the picture fit only the picture as it came.
  if (options_.mipmaps && !(first && !mipmaps_.empty())) glGenerateMipmap(GL_TEXTURE_2D);
  if (options_.onlyOnGpu) {
    // Swapping with an empty vector frees the memory, which clearing would not. The width and
    // height stay, so Size still answers.
    Bytes().swap(bitmap_.pixels);
    std::vector<Bitmap>().swap(mipmaps_);
  }
  firstChangedRow_ = endOfChangedRows_ = 0;
  return texture_.Name();
}

void Texture::Allocate() {
  const bool coverage = bitmap_.channels == 1;
  // A camera's texture has no pixels of its own to upload.
  const Bitmap blank = drawnByCamera_ ? Bitmap(Width(), Height()) : Bitmap();
  SetSampling(options_, coverage);
  glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, Width(), Height(), 0, Format(bitmap_),
               GL_UNSIGNED_BYTE, (drawnByCamera_ ? blank : bitmap_).pixels.data());
  for (std::size_t level = 0; level < mipmaps_.size(); ++level) {
    const Bitmap& mipmap = mipmaps_[level];
    // Level 0 is the picture itself, so the first mipmap goes to level 1.
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level + 1), coverage ? GL_R8 : GL_RGBA8, mipmap.width,
                 mipmap.height, 0, Format(mipmap), GL_UNSIGNED_BYTE, mipmap.pixels.data());
  }
}

void Texture::UploadChangedRows() {
  // Whole rows are sent because they lie together in memory. Row 3 of a picture 10 wide with 4
  // channels starts at byte 120.
  const std::size_t offset = static_cast<std::size_t>(firstChangedRow_) * Width() * bitmap_.channels;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstChangedRow_, Width(), endOfChangedRows_ - firstChangedRow_,
                  Format(bitmap_), GL_UNSIGNED_BYTE, &bitmap_.pixels[offset]);
}

Bitmap ReadFramebuffer(glm::ivec2 size) {
  Bitmap bitmap(size.x, size.y);
  // RGBA rows are multiples of four bytes, so the default pack alignment suits every width.
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  return bitmap;
}

}  // namespace zv
