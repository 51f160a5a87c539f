#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace zv {

class Mesh;

/// A primitive, centred on `position` and filling `size`.
struct Shape {
  enum class Kind {
    box,
    wedge,     ///< A ramp that rises towards +z.
    cylinder,  ///< Along y; `taper: 0` makes it a cone.
    sphere,
    capsule,  ///< Along y; `size.y` includes the round ends.
    torus,    ///< Lies flat. Its tube is `size.y` high and `thickness` wide.
    ring,     ///< A pipe along y with a wall of `thickness`.
    extrude,  ///< `outline` in x and y, `size.z` thick; `size.x` and `size.y` scale the outline.
    quad,     ///< In x and y, seen from -z.
  };

  Kind shape = Kind::box;
  Vec3 size{1};
  Vec3 position{0};
  Vec3 rotation{0};  ///< Euler degrees.
  int slot = 0;      ///< Which of the renderer's materials it wears.
  Color color;       ///< Multiplies the material's.

  Vec2 taper{1};              ///< Box, cylinder: the top's size in x and z, relative to the bottom's.
  float bevel = 0;            ///< Box, cylinder, extrude: cuts the edges back by this much.
  float thickness = 0;        ///< Torus, ring; `size.y` when 0.
  int sides = 16;             ///< Around round shapes.
  bool flat = false;          ///< Shows a round shape's facets. Always so with 8 sides or fewer.
  std::vector<Vec2> outline;  ///< In either direction; it may be concave but must not cross itself.

  bool mirror = false;  ///< Adds its mirror image across x = 0.
  int repeat = 1;       ///< This many copies, each moved on by `step`,
  Vec3 step{0};
  Vec3 turn{0};  ///< and turned further by these Euler degrees about the model's origin.
};

/// A mesh described as parts. A data asset, or written in place.
struct Model {
  std::vector<Shape> parts;

  /// Built on first use.
  const std::shared_ptr<const Mesh>& Built() const;

 private:
  mutable std::shared_ptr<const Mesh> mesh_;
};

}  // namespace zv
