/*
 * Turns one camera's view into GL draw calls. Draw gathers the renderers' submissions in a queue,
 * sorts it and lets SetView work out the values that the whole view shares; then it draws opaque
 * meshes, the sky and translucent things. Each of these gets its program from Use, which builds
 * one program per combination of options when first needed and loads the view's uniforms once per
 * view. The view number, sky, fog and current program are members, so SetView has to run before
 * Use.
 */
#include "engine/render/scene_pass.hpp"

#include <fmt/core.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/cloud_map.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shaders.hpp"

namespace zv {
namespace {

constexpr float kSunGlow = 0.2f;
constexpr double kCloudDrift = 0.002;  // Tiles a second.
constexpr double kPatternLoop = 1000;  // Periods after which a pattern starts again, to keep its precision.
// Floor for lengths that are divided by, so a size of 0 gives a large but finite scale.
constexpr float kSmallestLength = 1e-4f;

enum TextureUnit { kPictureUnit, kLightmapUnit, kLightDirectionUnit, kShadowMaskUnit };

void Switch(GLenum feature, bool on) {
  (on ? glEnable : glDisable)(feature);
}

void SetBlending(bool additive) {
  // Additive drawing keeps the full colour behind it. Alpha has its own factors in both cases, so
  // the target gathers coverage: 0.5 over 0.5 gives 0.75.
  const GLenum behind = additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
  glBlendFuncSeparate(GL_SRC_ALPHA, behind, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Clear(const Camera& camera) {
  if (camera.clear == Camera::Clear::nothing) return;
  const Color& color = camera.background;
  glClearColor(color.r, color.g, color.b, color.a);
  // For a sky camera only depth is cleared, since DrawSky later fills the pixels that no opaque
  // mesh covered.
  glClear(GL_DEPTH_BUFFER_BIT | (camera.clear == Camera::Clear::color ? GL_COLOR_BUFFER_BIT : 0));
}

void SetMaterialUniforms(gl::Program& program, const Material& material) {
  // The remainder is taken in double before narrowing to float: with a speed of 1, second 5000.25
  // gives a phase of 0.25.
  const auto phase = static_cast<float>(std::fmod(app().time.now * material.patternSpeed, kPatternLoop));
  program.Set("uColor", material.color.Rgba());
  program.Set("uEmission", material.emission.Rgb() * material.emission.a);
  program.Set("uShine", material.shine);
  program.Set("uGridColor", material.gridColor.Rgba());
  program.Set("uGridScale", 1 / std::max(material.gridSize, kSmallestLength));
  program.Set("uEdgeColor", material.edgeColor.Rgba());
  program.Set("uEdgeWidth", std::max(material.edgeWidth, kSmallestLength));
  program.Set("uPatternColor", material.patternColor.Rgba());
  program.Set("uPatternScale", 1 / std::max(material.patternSize, kSmallestLength));
  program.Set("uPatternAxis", Vec4(Normalized(material.patternDirection), phase));
}

/// False when there is no such texture.
bool BindIfAny(const Asset<Texture>& texture, TextureUnit unit) {
  if (texture) texture->Bind(unit);
  return static_cast<bool>(texture);
}

}  // namespace

ScenePass::ScenePass()
    : quads_(sizeof(QuadVertex), {{3, GL_FLOAT, offsetof(QuadVertex, position)},
                                  {2, GL_FLOAT, offsetof(QuadVertex, uv)},
                                  {4, GL_UNSIGNED_BYTE, offsetof(QuadVertex, color)}}) {}

void ScenePass::Draw(const Camera& camera, bool topRowFirst) {
  queue_.Begin(camera);
  for (Renderer* renderer : Renderer::All()) {
    if (renderer->ShownTo(queue_)) renderer->Submit(queue_);
  }
  queue_.Sort();
  SetView(camera, topRowFirst);

  // glClear obeys both the scissor and the depth mask, and overlays or an earlier view may have
  // changed them, so this state is set before Clear.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // The sky lies at depth 1, equal to the cleared depth; GL_LESS would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  Clear(camera);
  for (const MeshDraw& draw : queue_.opaque) DrawMesh(draw);
  // From here on things are tested against the opaque depth but leave none of their own, so
  // translucent surfaces don't hide one another.
  glDepthMask(GL_FALSE);
  if (camera.clear == Camera::Clear::sky) DrawSky(camera);
  DrawTranslucent();
  glDepthMask(GL_TRUE);
}

void ScenePass::SetView(const Camera& camera, bool topRowFirst) {
  // A new variant holds view 0 and the first view is 1, so a fresh program always gets its view
  // uniforms.
  ++view_;
  // Other code, such as an overlay, may have bound its own program since the last view, so the
  // first Use must bind again.
  inUse_ = nullptr;
  topRowFirst_ = topRowFirst;
  ownSky_ = static_cast<bool>(camera.sky);
  sky_ = ownSky_ ? camera.sky.Get() : &Lighting::CurrentSky();
  ambient_ = Lighting::AmbientOf(*sky_);
  viewProjection_ = glm::scale(Mat4(1), {1, topRowFirst ? -1 : 1, 1}) * camera.Projection() * camera.View();

  // Only what has the sky behind it may fade into the sky.
  const float end = std::max(std::min(sky_->fogEnd, camera.farClip), kSmallestLength);
  // Holding the start to half the end keeps the divisor above zero. With fogStart 80, fogEnd 200
  // and farClip 100, end is 100, start is 50 and fog_ is (0.02, -1): no fog at distance 50, full
  // fog at 100.
  const float start = std::min(sky_->fogStart, end / 2);
  fog_ = camera.clear == Camera::Clear::sky ? Vec2(1, -start) / (end - start) : Vec2(0);
}

ScenePass::Variant& ScenePass::Use(Shader shader, std::initializer_list<Option> options) {
  std::uint64_t key = 0;
  // Each value takes three bits, so it must lie in 0 to 7, and a shader must pass its options in
  // the same order every time. Clouds without stars gives 1 << 3 | 0 = 8, then 8 << 2 | 1 = 33
  // with the sky's shader number.
  for (const auto& [name, value] : options) key = key << 3 | value;
  // An unordered_map keeps its elements' addresses when it grows, so inUse_ may point into it.
  Variant& variant = variants_[key << 2 | static_cast<unsigned>(shader)];
  if (!variant.program) {
    // In the order of the Shader enum, whose value is the index.
    constexpr std::array kSources{std::pair{shaders::kSurfaceVertex, shaders::kSurfaceFragment},
                                  std::pair{shaders::kSkyVertex, shaders::kSkyFragment},
                                  std::pair{shaders::kQuadVertex, shaders::kQuadFragment}};
    std::string shared;
    // Options that are off are still defined, as 0, because the sources test them with #if.
    for (const auto& [name, value] : options) shared += fmt::format("#define {} {}\n", name, value);
    shared += shaders::kAir;
    const auto& [vertex, fragment] = kSources[static_cast<int>(shader)];
    variant.program =
        std::make_unique<gl::Program>(shared + std::string(vertex), shared + std::string(fragment));
  }
  if (std::exchange(inUse_, &variant) != &variant) variant.program->Use();
  if (std::exchange(variant.preparedFor, view_) != view_) {
    // Material uniforms are loaded anew in each view, since the pattern's phase moves with time.
    variant.material = nullptr;
    SetViewUniforms(*variant.program);
  }
  return variant;
}

void ScenePass::SetViewUniforms(gl::Program& program) const {
  program.Set("uViewProjection", viewProjection_);
  program.Set("uEye", queue_.Eye());
  program.Set("uTop", sky_->top.Rgb());
  program.Set("uHorizon", sky_->horizon.Rgb());
  program.Set("uBottom", sky_->bottom.Rgb());
  program.Set("uSunDirection", sky_->SunDirection());
  program.Set("uSunGlow", sky_->sunColor.Rgb() * (sky_->sunSize > 0 ? kSunGlow : 0));
  program.Set("uSunLight", sky_->sunColor.Rgb() * sky_->sunStrength);
  program.Set("uFog", fog_);
  // uTexture and uCloudMap aren't set, because a sampler starts at unit 0; kPictureUnit must
  // therefore stay first in TextureUnit.
  program.Set("uLightmap", kLightmapUnit);
  program.Set("uLightDirection", kLightDirectionUnit);
  program.Set("uShadowMask", kShadowMaskUnit);
}

void ScenePass::DrawMesh(const MeshDraw& draw) {
  const Material& material = *draw.material;
  const auto lightmaps = Lighting::Lightmaps();
  const bool baked = !material.unlit && draw.lightmapIndex >= 0 && draw.lightmapIndex < std::ssize(lightmaps);
  const Lightmap* lightmap = baked ? &lightmaps[draw.lightmapIndex] : nullptr;
  // BindIfAny binds a texture and reports it, so a texture option is on just when its texture is
  // there. The `baked &&` before it keeps a null lightmap from being read.
  Variant& variant =
      Use(Shader::surface, {{"UNLIT", material.unlit},
                            {"SHINE", material.shine > 0},
                            {"ADDITIVE", material.additive},
                            {"FOG", material.fog && fog_.x > 0},
                            {"GRID", material.gridColor.a > 0 && Quality::Current().grids},
                            {"EDGES", material.edgeColor.a > 0},
                            {"PATTERN", static_cast<int>(material.pattern)},
                            {"TEXTURE", BindIfAny(material.texture, kPictureUnit)},
                            {"LIGHTMAP", baked && BindIfAny(lightmap->color, kLightmapUnit)},
                            {"LIGHT_DIRECTION", baked && BindIfAny(lightmap->direction, kLightDirectionUnit)},
                            {"SHADOW_MASK", baked && BindIfAny(lightmap->shadowMask, kShadowMaskUnit)}});
  gl::Program& program = *variant.program;
  if (std::exchange(variant.material, &material) != &material) SetMaterialUniforms(program, material);

  // Meshes with baked light and cameras with their own sky skip the probes and take the view's
  // ambient light, as do places where no probed value is found.
  const bool probed = draw.usesProbes && !baked && !ownSky_;
  const auto probedAmbient = probed ? Lighting::ProbedAmbient(draw.center) : std::nullopt;
  program.Set("uAmbient", probedAmbient.value_or(ambient_));
  program.Set("uModel", draw.matrix);
  program.Set("uTint", draw.tint.Rgba());
  if (baked) program.Set("uLightmapPlace", draw.lightmapScaleOffset);

  const bool mirrored = glm::determinant(glm::mat3(draw.matrix)) < 0;
  // A mirroring matrix and the upside-down projection each reverse the winding, and together they
  // cancel out. The front is clockwise when neither or both apply, and counter-clockwise with just
  // one.
  glFrontFace(mirrored == topRowFirst_ ? GL_CW : GL_CCW);
  Switch(GL_CULL_FACE, !material.twoSided);
  draw.mesh->Draw(draw.slot);
}

void ScenePass::DrawSky(const Camera& camera) {
  const bool clouds = sky_->clouds.a > 0 && Quality::Current().clouds;
  gl::Program& program = *Use(Shader::sky, {{"CLOUDS", clouds}, {"STARS", sky_->stars > 0}}).program;
  if (clouds) {
    if (!cloudMap_) cloudMap_ = std::make_unique<Texture>(MakeCloudMap(), TextureOptions{.repeat = true});
    cloudMap_->Bind(kPictureUnit);
  }
  const Vec2 size = camera.PixelSize();
  const float reach = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) / 2);
  // Half the view's extent at distance 1: a 90 degree field of view at 1920 by 1080 gives 1.78
  // across and 1 up, with y negated when drawing upside down.
  const Vec3 spread(reach * size.x / size.y, topRowFirst_ ? -reach : reach, 1);
  program.Set("uToDirection", glm::scale(glm::mat4_cast(queue_.Facing()), spread));
  program.Set("uSunColor", sky_->sunSize > 0 ? sky_->sunColor.Rgb() : Vec3(0));
  // Scales the shader's 1 - cos(angle) to be 1 at sunSize degrees from the sun's centre. The floor
  // of 0.2 degrees avoids dividing by zero.
  program.Set("uSunArea", 1 / (1 - std::cos(glm::radians(std::max(sky_->sunSize, 0.2f)))));
  program.Set("uClouds", sky_->clouds.Rgba());
  program.Set("uStars", sky_->stars);
  // The cloud map repeats, so the jump from 1 back to 0 every 500 seconds doesn't show.
  program.Set("uDrift", static_cast<float>(std::fmod(app().time.unscaledNow * kCloudDrift, 1.0)));
  glDisable(GL_CULL_FACE);
  // kSkyVertex makes its corners from gl_VertexID and reads no attributes, but core GL still wants
  // a vertex array bound.
  glBindVertexArray(noVertices_.Name());
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void ScenePass::DrawQuads(const QuadDraw& draw) {
  const QuadStyle& style = draw.style;
  Use(Shader::quad, {{"FILL", static_cast<int>(style.fill)}, {"FOG", style.fog}});
  if (style.texture) style.texture->Bind(kPictureUnit);
  SetBlending(style.additive);
  glDisable(GL_CULL_FACE);
  Switch(GL_DEPTH_TEST, !style.onTop);
  quads_.Draw(draw.firstIndex, draw.indexCount);
  // DrawMesh doesn't set the depth test itself, so it must be on again before the next mesh.
  glEnable(GL_DEPTH_TEST);
}

// Merges two lists sorted from far to near. With quads at 40, 20 and 5 and meshes at 30 and 10,
// the order is 40, 30, 20, 10, 5. At equal distance the mesh goes first, and the closing -1 lets
// out the quads that remain, down to distance 0.
void ScenePass::DrawTranslucent() {
  glEnable(GL_BLEND);
  if (!queue_.quadIndices.empty()) quads_.Upload(queue_.quadVertices, queue_.quadIndices);
  auto quads = queue_.quads.begin();
  const auto drawQuadsBeyond = [&](float distance) {
    for (; quads != queue_.quads.end() && quads->distance > distance; ++quads) {
      if (quads->indexCount > 0) DrawQuads(*quads);
    }
  };
  for (const MeshDraw& draw : queue_.translucent) {
    drawQuadsBeyond(draw.distance);
    SetBlending(draw.material->additive);
    DrawMesh(draw);
  }
  drawQuadsBeyond(-1);
}

}  // namespace zv
