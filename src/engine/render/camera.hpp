#pragma once

#include "engine/render/sky.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/component.hpp"

namespace zv {

/// Draws the scene from its object's place, looking along +z, to the screen or to a texture.
class Camera : public Component {
 public:
  /// What lies behind the things that a camera draws.
  enum class Clear {
    sky,
    color,
    depth,    ///< The earlier cameras' picture; this camera's things never sink into it.
    nothing,  ///< The earlier cameras' picture and depth.
  };

  static constexpr const char* kMainTag = "MainCamera";

  /// The live camera tagged "MainCamera" with the highest `depth`; without one, the live screen camera
  /// with the highest `depth` that draws a background of its own. Null when there is none.
  static Camera* Main();
  /// The live cameras, lowest `depth` first.
  static std::vector<Camera*> All();

  Clear clear = Clear::sky;
  Color background{0, 0, 0, 0};
  float fieldOfView = 60;  ///< Vertical, in degrees.
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the height seen.
  float nearClip = 0.1f;
  float farClip = 1000;
  float depth = 0;              ///< Cameras draw in this order, those with a texture first.
  std::vector<int> layers;      ///< The only layers seen; all when empty.
  std::vector<int> skipLayers;  ///< Never seen.
  Vec2 textureSize{0};          ///< When set, the camera draws into Target() instead of the screen.
  Asset<Sky> sky;               ///< Sky and light for this camera alone, in place of the scene's.

  /// The texture that it draws into; null for a screen camera.
  const std::shared_ptr<Texture>& Target();
  bool DrawsToScreen() const { return textureSize.x < 1 || textureSize.y < 1; }
  glm::ivec2 PixelSize() const;
  /// One bit for each layer seen.
  std::uint32_t LayerMask() const;

  Mat4 View() const;
  Mat4 Projection() const;
  /// Pixels from the bottom left; z is the distance in front of the camera.
  Vec3 WorldToScreen(Vec3 point) const;
  Vec3 ScreenToWorld(Vec3 point) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Texture> target_;
};

}  // namespace zv
