#pragma once

#include "engine/render/mesh.hpp"
#include "engine/render/shape.hpp"

namespace zv {

/// The primitive alone, about the origin: its place, colour and copies are left out.
Triangles BuildPrimitive(const Shape& shape);
std::shared_ptr<const Mesh> BuildMesh(std::span<const Shape> parts);

}  // namespace zv
