#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/gpu.hpp"

// Thin wrappers for the passes in this folder. Making one needs no context; using one does.
namespace zv::gl {

/// A shader program, compiled on first use. The version and precision lines are put before both sources.
class Program {
 public:
  Program(std::string vertexSource, std::string fragmentSource);

  /// Throws when it doesn't compile.
  void Use();

  // For the program in use. `name` must be a literal: locations are remembered by its address.
  void Set(const char* name, int value) { glUniform1i(Location(name), value); }
  void Set(const char* name, float value) { glUniform1f(Location(name), value); }
  void Set(const char* name, Vec2 value) { glUniform2fv(Location(name), 1, &value.x); }
  void Set(const char* name, Vec3 value) { glUniform3fv(Location(name), 1, &value.x); }
  void Set(const char* name, Vec4 value) { glUniform4fv(Location(name), 1, &value.x); }
  void Set(const char* name, std::span<const Vec3> values);
  void Set(const char* name, const Mat4& value);

 private:
  void Link();
  GLint Location(const char* name);

  std::string vertexSource_;
  std::string fragmentSource_;
  GpuObject program_{GpuObject::Kind::program};
  std::vector<std::pair<const char*, GLint>> locations_;
};

/// One member of a vertex. Its place in the layout is its location in the shader.
struct Attribute {
  int components;
  GLenum type;  ///< GL_FLOAT, or GL_UNSIGNED_BYTE, which reads from 0 to 1.
  std::size_t offset;
};

/// Indexed triangles on the GPU.
class Geometry {
 public:
  Geometry(std::size_t vertexSize, std::vector<Attribute> layout);

  /// Replaces what was there.
  template <class Vertex>
  void Upload(const std::vector<Vertex>& vertices, std::span<const std::uint32_t> indices) {
    UploadBytes(std::as_bytes(std::span(vertices)), indices);
  }
  void Draw(std::size_t firstIndex, std::size_t indexCount);

 private:
  void UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices);

  std::size_t vertexSize_;
  std::vector<Attribute> layout_;
  GpuObject array_{GpuObject::Kind::vertexArray};
  GpuObject vertices_{GpuObject::Kind::buffer};
  GpuObject indices_{GpuObject::Kind::buffer};
};

/// A colour and a depth buffer to draw into.
class Framebuffer {
 public:
  /// Sizes the buffers and makes them the target.
  void Bind(glm::ivec2 size, int samples = 0);
  /// The same with a texture of that size for the colours.
  void BindTexture(glm::ivec2 size, GLuint texture);
  /// Copies the colours, resolving samples, and leaves `destination` bound.
  void CopyTo(GLuint destination);
  GLuint Name() { return framebuffer_.Name(); }

 private:
  void Attach(GpuObject& buffer, GLenum attachment, GLenum format) const;

  glm::ivec2 size_{0};
  int samples_ = 0;
  GpuObject framebuffer_{GpuObject::Kind::framebuffer};
  GpuObject color_{GpuObject::Kind::renderbuffer};
  GpuObject depth_{GpuObject::Kind::renderbuffer};
};

}  // namespace zv::gl
