#pragma once

#include <memory>

namespace zv {

/// An OpenGL ES 3.0 context. The window provides one as a service; an App without one gets an
/// offscreen context of its own the first time that something is drawn.
class GlContext {
 public:
  virtual ~GlContext() = default;
  virtual void MakeCurrent() = 0;
};

/// Needs no display. Throws when the machine has no OpenGL ES 3.0.
std::unique_ptr<GlContext> MakeOffscreenContext();

/// Makes the current App's context current, and frees the GPU objects that were dropped meanwhile.
void ActivateGpu();
/// Whether the current App has drawn, or read back, anything yet.
bool HasDrawn();

/// Owns one OpenGL object. It is made on first use, and may be dropped whatever context is current.
class GpuObject {
 public:
  enum class Kind { texture, buffer, vertexArray, framebuffer, renderbuffer, program };

  explicit GpuObject(Kind kind) : kind_(kind) {}
  GpuObject(const GpuObject&) = delete;
  GpuObject& operator=(const GpuObject&) = delete;
  ~GpuObject();

  bool Exists() const { return name_ != 0; }
  /// Only while drawing.
  unsigned Name();

 private:
  Kind kind_;
  unsigned name_ = 0;
  std::weak_ptr<struct DroppedGpuObjects> dropped_;
};

}  // namespace zv
