/*
 * Wraps shader programs, vertex data and framebuffers so that their OpenGL objects are made on
 * first use rather than on construction. A Program links when first used, and its values are set
 * after that. Geometry takes an upload before it is drawn. A Framebuffer keeps its storage until
 * the size asked for changes.
 */
#include "engine/render/gl.hpp"

#include <array>
#include <stdexcept>

namespace zv::gl {
namespace {

// OpenGL wants the version before anything else, so the sources passed in must not have one of
// their own.
constexpr const char* kPreamble = "#version 300 es\nprecision highp float;\n";

void AttachShader(GLuint program, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const std::array sources{kPreamble, source.c_str()};
  glShaderSource(shader, sources.size(), sources.data(), nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  // Deletion is only marked while the shader is attached, so its status and log can still be read
  // below.
  glDeleteShader(shader);  // It lives on with the program.

  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return;
  std::array<char, 2048> log{};
  glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
  throw std::runtime_error(std::string("A shader doesn't compile: ") + log.data());
}

/// OpenGL takes offsets into the bound buffer as pointers.
const void* BufferOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

Program::Program(std::string vertexSource, std::string fragmentSource)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

void Program::Use() {
  if (!program_.Exists()) Link();
  glUseProgram(program_.Name());
}

void Program::Link() {
  const GLuint program = program_.Name();
  AttachShader(program, GL_VERTEX_SHADER, vertexSource_);
  AttachShader(program, GL_FRAGMENT_SHADER, fragmentSource_);
  glLinkProgram(program);

  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return;
  std::array<char, 2048> log{};
  glGetProgramInfoLog(program, log.size(), nullptr, log.data());
  throw std::runtime_error(std::string("A shader program doesn't link: ") + log.data());
}

void Program::Set(const char* name, std::span<const Vec3> values) {
  // Values go to the program in use, so Use has to come first. `values` must not be empty, as its
  // first element is read.
  glUniform3fv(Location(name), static_cast<GLsizei>(values.size()), &values.front().x);
}

void Program::Set(const char* name, const Mat4& value) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0].x);
}

GLint Program::Location(const char* name) {
  for (const auto& [known, location] : locations_) {
    if (known == name) return location;
  }
  // A name that the program doesn't use gets -1, which is remembered too; OpenGL ignores values
  // set there.
  return locations_.emplace_back(name, glGetUniformLocation(program_.Name(), name)).second;
}

Geometry::Geometry(std::size_t vertexSize, std::vector<Attribute> layout)
    : vertexSize_(vertexSize), layout_(std::move(layout)) {}

void Geometry::UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
  // Has to be read before Name() below brings the array into being.
  const bool first = !array_.Exists();
  // Data uploaded a second time is expected to keep changing, so the usage hint switches.
  const GLenum usage = first ? GL_STATIC_DRAW : GL_STREAM_DRAW;
  // The array is bound first because it records the index buffer bound after it.
  glBindVertexArray(array_.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
  // The array also remembers the attributes, and later uploads refill the same buffers, so this is
  // done once.
  if (!first) return;
  for (GLuint location = 0; const Attribute& attribute : layout_) {
    glEnableVertexAttribArray(location);
    // Locations follow the order of the layout, so shaders must declare their inputs in that
    // order. Types other than float are normalised: a byte of 255 arrives as 1.
    glVertexAttribPointer(location++, attribute.components, attribute.type, attribute.type != GL_FLOAT,
                          static_cast<GLsizei>(vertexSize_), BufferOffset(attribute.offset));
  }
}

void Geometry::Draw(std::size_t firstIndex, std::size_t indexCount) {
  glBindVertexArray(array_.Name());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                 BufferOffset(firstIndex * sizeof(std::uint32_t)));
}

void Framebuffer::Attach(GpuObject& buffer, GLenum attachment, GLenum format) const {
  // Works on the framebuffer that is bound, with `size_` and `samples_` already updated by the
  // caller.
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, size_.x, size_.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
}

void Framebuffer::Bind(glm::ivec2 size, int samples) {
  glBindFramebuffer(GL_FRAMEBUFFER, Name());
  if (size == size_ && samples == samples_) return;
  size_ = size;
  samples_ = samples;
  Attach(color_, GL_COLOR_ATTACHMENT0, GL_RGBA8);
  Attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
}

void Framebuffer::BindTexture(glm::ivec2 size, GLuint texture) {
  glBindFramebuffer(GL_FRAMEBUFFER, Name());
  // Attached on every call, since another texture may have the same size; only the depth buffer
  // depends on the size alone.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (size == size_) return;
  size_ = size;
  Attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
}

void Framebuffer::CopyTo(GLuint destination) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Name());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
  // Copying also merges the samples of each pixel. OpenGL ES requires equal rectangles for that,
  // so nothing can be scaled here. Depth isn't copied.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves the destination bound for both reading and drawing, so what is drawn next lands there.
  glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

}  // namespace zv::gl
