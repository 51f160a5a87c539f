#pragma once

#include "engine/physics/sweep.hpp"

// How bodies get along among solid things, as functions of a shape, a motion and a sweep.
namespace zv {

/// What a character can walk on and over.
struct Footing {
  float slopeLimit = 45;  ///< Degrees.
  float stepHeight = 0.3f;
};

struct MoveResult {
  Vec3 moved{0};
  bool grounded = false;          ///< The move met ground beneath.
  std::vector<Contact> contacts;  ///< In the order they were met.
};

/// Moves as far as it can, sliding along whatever is in the way.
MoveResult Slide(const Capsule& capsule, Vec3 motion, const Sweep& sweep);

/// Moves up, across and down in turn. Slopes and steps within `footing` are taken at full speed and stood on
/// without slipping; anything steeper is slid along.
MoveResult Walk(const Capsule& capsule, Vec3 motion, const Footing& footing, const Sweep& sweep);

/// What is left of a vector once it heads into none of the planes with these normals.
Vec3 ClipToPlanes(Vec3 vector, const std::vector<Vec3>& normals);

}  // namespace zv
