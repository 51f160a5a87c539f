#pragma once

#include <memory>
#include <string_view>

#include "engine/render/bitmap.hpp"
#include "engine/render/gpu.hpp"

namespace zv {

/// How a texture is sampled.
struct TextureOptions {
  bool smooth = true;
  bool mipmaps =
      false;  ///< For pictures drawn at under half their size; costs time on a software rasteriser.
  bool repeat = false;
  bool onlyOnGpu = false;  ///< Lets go of its pixels once they are uploaded: it is never updated nor read.
};

/// A picture to draw with. It reaches the GPU when it is first drawn, so making one needs no context.
/// Coordinates (0, 0) are its top left corner, for a camera's texture too.
class Texture {
 public:
  static constexpr const char* kAssetKind = "texture";

  explicit Texture(Bitmap bitmap, TextureOptions options = {});
  /// With its mipmaps made already, the largest first, down to 1 by 1: on a software rasteriser,
  /// uploading them takes far less of the frame than having them made.
  Texture(Bitmap bitmap, std::vector<Bitmap> mipmaps, TextureOptions options);
  /// A texture that a camera draws into.
  explicit Texture(glm::ivec2 size);
  /// From the packaged file `path` + ".png"; null when it is missing, or damaged (which is logged).
  static std::shared_ptr<Texture> Load(std::string_view path);

  int Width() const { return bitmap_.width; }
  int Height() const { return bitmap_.height; }
  glm::ivec2 Size() const { return {bitmap_.width, bitmap_.height}; }

  /// What it shows. A camera's texture is fetched from the GPU as it was last drawn.
  const Bitmap& Pixels();
  /// Overwrites an area with a bitmap of as many channels.
  void Update(int x, int y, const Bitmap& patch);
  /// Takes another picture, of any size.
  void Replace(Bitmap bitmap);

  /// Only while drawing: uploads what changed, binds the texture to a unit and returns its OpenGL name.
  unsigned Bind(int unit = 0);

 private:
  void Allocate();
  void UploadChangedRows();

  Bitmap bitmap_;
  std::vector<Bitmap> mipmaps_;
  TextureOptions options_;
  bool drawnByCamera_ = false;
  bool allocated_ = false;
  int firstChangedRow_ = 0;
  int endOfChangedRows_ = 0;
  GpuObject texture_{GpuObject::Kind::texture};
};

/// Only while drawing: the pixels of the bound framebuffer, its first row first.
Bitmap ReadFramebuffer(glm::ivec2 size);

}  // namespace zv
