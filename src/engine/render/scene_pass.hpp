#pragma once

#include <unordered_map>

#include "engine/render/draw_queue.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/lighting.hpp"

namespace zv {

/// Draws what a camera sees: opaque things from near to far, then the sky, then the rest from far to near.
class ScenePass {
 public:
  ScenePass();

  /// Into the bound framebuffer. `topRowFirst` draws upside down, which is how textures are kept.
  void Draw(const Camera& camera, bool topRowFirst);

 private:
  /// A switch of a shader's source, and its value.
  using Option = std::pair<const char*, int>;
  enum class Shader { surface, sky, quad };
  struct Variant {
    std::unique_ptr<gl::Program> program;
    std::uint64_t preparedFor = 0;  ///< The view whose uniforms it holds.
    const Material* material = nullptr;
  };

  void SetView(const Camera& camera, bool topRowFirst);
  Variant& Use(Shader shader, std::initializer_list<Option> options);
  void SetViewUniforms(gl::Program& program) const;
  void DrawMesh(const MeshDraw& draw);
  void DrawSky(const Camera& camera);
  void DrawQuads(const QuadDraw& draw);
  void DrawTranslucent();

  DrawQueue queue_;
  std::unordered_map<std::uint64_t, Variant> variants_;
  const Variant* inUse_ = nullptr;
  gl::Geometry quads_;
  GpuObject noVertices_{GpuObject::Kind::vertexArray};
  std::unique_ptr<Texture> cloudMap_;

  // The view being drawn.
  std::uint64_t view_ = 0;
  const Sky* sky_ = nullptr;
  AmbientLight ambient_{};
  Mat4 viewProjection_{1};
  Vec2 fog_{0};
  bool topRowFirst_ = false;
  bool ownSky_ = false;
};

}  // namespace zv
