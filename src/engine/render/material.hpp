#pragma once

#include <string>

#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"

namespace zv {

/// How a surface looks. A data asset, or written in place. Lengths are in world units.
struct Material {
  enum class Pattern { none, stripes, checker, dots, camo, fade, waves };

  std::string name;               ///< Of one written in place; an asset is named after its path.
  Color color{0.8f, 0.8f, 0.8f};  ///< Translucent with an alpha below 1.
  Color emission{0, 0, 0};        ///< Added whatever the light.
  float shine = 0;                ///< 0 is matt, 1 is polished metal.
  bool unlit = false;
  bool additive = false;  ///< Adds its light to what lies behind: beams and glows.
  bool twoSided = false;
  bool fog = true;

  Color gridColor{1, 1, 1, 0};  ///< Alpha is the lines' strength.
  float gridSize = 1;
  Color edgeColor{1, 1, 1, 0};  ///< A glowing line along the edges of faces; alpha is its strength.
  float edgeWidth = 0.06f;

  Pattern pattern = Pattern::none;
  Color patternColor;              ///< With its own alpha, so a `fade` can run out to nothing.
  float patternSize = 1;           ///< The period; for `fade`, its length about the origin.
  Vec3 patternDirection{1, 0, 1};  ///< That stripes, waves and fades advance in, in the object's axes.
  float patternSpeed = 0;          ///< Periods a second.
  Asset<Texture> texture;          ///< Multiplies the colour; covers `patternSize` about the origin.

  bool IsTranslucent() const;
  bool LooksLike(const Material& other) const;
};

/// The last step of its path, or the `name` of a material written in place.
std::string MaterialName(const Asset<Material>& material);

}  // namespace zv
