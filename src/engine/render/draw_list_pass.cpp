#include "engine/render/draw_list_pass.hpp"

#include <array>

#include "engine/render/gl.hpp"
#include "engine/render/screen.hpp"

namespace zv {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 maskAt;
layout(location = 2) in vec2 pictureAt;
layout(location = 3) in vec4 color;
uniform vec2 screen;
out vec2 maskUv;
out vec2 pictureUv;
out vec4 tint;
void main() {
  maskUv = maskAt;
  pictureUv = pictureAt;
  tint = color;
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kFragmentShader = R"(
in vec2 maskUv;
in vec2 pictureUv;
in vec4 tint;
uniform sampler2D masks;
uniform sampler2D picture;
out vec4 result;
void main() {
  result = tint;
#ifdef MASKED
  result *= textureLod(masks, maskUv, 0.0).a;
#endif
#ifdef PICTURED
  result *= texture(picture, pictureUv, -0.4);  // Leans to the sharper level.
#endif
})";

/// A software rasteriser pays for every sample in a shader, so each mix gets a program of its own.
gl::Program Variant(const char* defines) {
  return {kVertexShader, std::string(defines) + kFragmentShader};
}

/// Draws a list with one call for each batch.
class DrawListPass {
 public:
  void Draw(Vec2 screen) {
    if (list.Batches().empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    geometry_.Upload(list.Vertices(), list.Indices());
    list.masks.Sheet().Bind(1);
    for (const DrawList::Batch& batch : list.Batches()) {
      gl::Program& program = programs_[(batch.masked ? 1 : 0) + (batch.texture ? 2 : 0)];
      program.Use();
      program.Set("screen", screen);
      program.Set("masks", 1);
      if (batch.texture) batch.texture->Bind(0);
      geometry_.Draw(batch.firstIndex, batch.indexCount);
    }
  }

  DrawList list;

 private:
  using Vertex = DrawList::Vertex;

  std::array<gl::Program, 4> programs_{Variant(""), Variant("#define MASKED\n"),
                                       Variant("#define PICTURED\n"),
                                       Variant("#define MASKED\n#define PICTURED\n")};
  gl::Geometry geometry_{sizeof(Vertex),
                         {{2, GL_FLOAT, offsetof(Vertex, position)},
                          {2, GL_FLOAT, offsetof(Vertex, mask)},
                          {2, GL_FLOAT, offsetof(Vertex, uv)},
                          {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)}}};
};

}  // namespace

void AddDrawListOverlay(std::function<void(DrawList&)> fill) {
  // The pass is made on first use: a game that never draws needs no mask atlas.
  Screen::AddOverlay([fill, pass = std::shared_ptr<DrawListPass>()](const OverlayTarget& target) mutable {
    if (target.camera) return;
    if (!pass) pass = std::make_shared<DrawListPass>();
    // Clearing empties an atlas that ran full, so a second try finds room for what is on the screen now.
    for (int tries = 0; tries == 0 || (tries == 1 && pass->list.masks.IsFull()); ++tries) {
      pass->list.Clear();
      fill(pass->list);
    }
    pass->Draw(target.size);
  });
}

}  // namespace zv
