/*
 * Draws whole frames, into the window or offscreen, and reads them back as bitmaps. Draw and
 * Capture both lead to DrawFrame, which renders cameras with a texture target first, then the
 * screen cameras with the overlays after each, then the overlays once more. With anti-aliasing the
 * screen cameras go through a multisampled buffer that is resolved before those last overlays.
 * Framebuffers, overlays and the one ScenePass stay in shared state from frame to frame.
 */
#include "engine/render/screen.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/scene_pass.hpp"
#include "engine/render/static_batch.hpp"

namespace zv {
namespace {

constexpr GLuint kWindowFramebuffer = 0;
/// Previews are small and looked at closely, so they are smoothed from this quality level on.
constexpr int kSmoothTexturesFrom = 2;
constexpr int kTextureSamples = 4;

struct ScreenState {
  std::vector<std::function<void(const OverlayTarget&)>> overlays;
  ScenePass scene;
  gl::Framebuffer offscreen;
  gl::Framebuffer multisampled;
  gl::Framebuffer resolved;
};

/// The buffers of a camera that draws to a texture.
struct TextureBuffers {
  Ref<Camera> camera;
  std::unique_ptr<gl::Framebuffer> texture = std::make_unique<gl::Framebuffer>();
  std::unique_ptr<gl::Framebuffer> multisampled = std::make_unique<gl::Framebuffer>();
};

TextureBuffers& BuffersOf(Camera& camera) {
  auto& all = state<std::vector<TextureBuffers>>();
  // Entries of cameras that are gone are dropped before the lookup. This and the append below can
  // move the others, so a returned reference holds only until the next call.
  std::erase_if(all, [](const TextureBuffers& buffers) { return !buffers.camera; });
  const auto found =
      std::ranges::find_if(all, [&](const auto& buffers) { return buffers.camera == &camera; });
  return found != all.end() ? *found : all.emplace_back(TextureBuffers{&camera});
}

int SupportedSamples(int wanted) {
  // One sample is the same as none, so 0 stands for plain drawing; a wish for 8 on a device with
  // at most 4 gives 4.
  if (wanted < 2) return 0;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  return std::min(wanted, most);
}

bool HasBackground(const Camera* camera) {
  return camera->clear == Camera::Clear::sky || camera->clear == Camera::Clear::color;
}

void ClearAll(float alpha) {
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, alpha);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawToTexture(Camera& camera) {
  const glm::ivec2 size = camera.PixelSize();
  const int samples = SupportedSamples(Quality::Level() >= kSmoothTexturesFrom ? kTextureSamples : 0);
  const TextureBuffers& buffers = BuffersOf(camera);
  buffers.texture->BindTexture(size, camera.Target()->Bind());
  // Bound after the texture, so the scene is drawn here and copied over at the end.
  if (samples > 0) buffers.multisampled->Bind(size, samples);
  glViewport(0, 0, size.x, size.y);
  // The scene pass won't fill the colour for such a camera, so old contents would stay. Alpha 0
  // leaves undrawn pixels transparent.
  if (!HasBackground(&camera)) ClearAll(0);
  state<ScreenState>().scene.Draw(camera, true);
  if (samples > 0) buffers.multisampled->CopyTo(buffers.texture->Name());
}

void DrawOverlays(const OverlayTarget& target) {
  for (const auto& overlay : state<ScreenState>().overlays) {
    for (const GLenum feature : {GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_BLEND}) glDisable(feature);
    overlay(target);
  }
  // The last overlay may leave the scissor on, which would cut a later framebuffer blit.
  glDisable(GL_SCISSOR_TEST);
}

void DrawFrame(GLuint framebuffer, glm::ivec2 size) {
  auto& screen = state<ScreenState>();
  StaticBatch::RefreshAll();
  std::vector<Camera*> cameras;
  for (Camera* camera : Camera::All()) {
    if (!camera->DrawsToScreen()) {
      DrawToTexture(*camera);
      continue;
    }
    // With sky camera A, camera B that clears nothing and colour camera C, only C is left to draw.
    if (HasBackground(camera)) cameras.clear();  // It would paint over all that came before.
    cameras.push_back(camera);
  }

  const int samples = cameras.empty() ? 0 : SupportedSamples(Quality::AntiAliasing());
  if (samples > 0) {
    screen.resolved.Bind(size);
    screen.multisampled.Bind(size, samples);
  } else {
    // Bound after the loop, because DrawToTexture binds framebuffers of its own.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
  glViewport(0, 0, size.x, size.y);
  // Looking at the front is enough: a camera with a background empties the list before it is
  // added, so it can only be first.
  if (cameras.empty() || !HasBackground(cameras.front())) ClearAll(1);
  for (const Camera* camera : cameras) {
    screen.scene.Draw(*camera, false);
    DrawOverlays({size, camera});
  }
  if (samples > 0) {
    // Samples only resolve into the same format, which a window's need not be.
    screen.multisampled.CopyTo(screen.resolved.Name());
    screen.resolved.CopyTo(framebuffer);
  }
  DrawOverlays({size, nullptr});
}

glm::ivec2 DrawOffscreen() {
  ActivateGpu();
  const glm::ivec2 size = glm::max(app().screenSize, 1);
  gl::Framebuffer& target = state<ScreenState>().offscreen;
  target.Bind(size);
  DrawFrame(target.Name(), size);
  return size;
}

}  // namespace

void Screen::AddOverlay(std::function<void(const OverlayTarget&)> pass) {
  state<ScreenState>().overlays.push_back(std::move(pass));
}

void Screen::Draw() {
  if (!FindService<GlContext>()) {
    DrawOffscreen();
    return glFinish();
  }
  ActivateGpu();
  DrawFrame(kWindowFramebuffer, glm::max(app().screenSize, 1));
}

Bitmap Screen::Capture() {
  Bitmap picture = ReadFramebuffer(DrawOffscreen());
  picture.FlipRows();
  // Blending leaves partial alpha behind, which would make the picture see-through. Alpha is each
  // pixel's fourth byte: 3, 7, 11 and so on.
  for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) picture.pixels[alpha] = 255;
  return picture;
}

}  // namespace zv
