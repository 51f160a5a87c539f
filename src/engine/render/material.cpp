/*
 * Answers questions about a material from its fields: whether it must be blended, whether it looks
 * like another, and what it is called.
 */
#include "engine/render/material.hpp"

#include <tuple>

#include "engine/core/describe.hpp"

namespace zv {

bool Material::IsTranslucent() const {
  return additive || color.a < 1 || (pattern != Pattern::none && patternColor.a < 1);
}

bool Material::LooksLike(const Material& other) const {
  const auto look = [](const Material& m) {
    // Everything but the name, so materials that differ only in name look alike. A new field that
    // changes the look must be added here as well.
    return std::tie(m.color, m.emission, m.shine, m.unlit, m.additive, m.twoSided, m.fog, m.gridColor,
                    m.gridSize, m.edgeColor, m.edgeWidth, m.pattern, m.patternColor, m.patternSize,
                    m.patternDirection, m.patternSpeed, m.texture.Shared());
  };
  return this == &other || look(*this) == look(other);
}

std::string MaterialName(const Asset<Material>& material) {
  const std::string& path = material.Path();
  // Without a slash, rfind gives npos, which wraps to 0 when 1 is added, so the whole path is
  // kept.
  if (!path.empty()) return path.substr(path.rfind('/') + 1);
  return material ? material->name : std::string();
}

ZV_ENUM(Material::Pattern, none, stripes, checker, dots, camo, fade, waves);

ZV_DESCRIBE(Material) {
  ZV_FIELDS(name, color, emission, shine, unlit, additive, twoSided, fog, gridColor, gridSize, edgeColor,
            edgeWidth, pattern, patternColor, patternSize, patternDirection, patternSpeed, texture);
}

}  // namespace zv
