/*
 * Makes OpenGL objects on first use and holds their deletion back until the right context is
 * current. GpuObject::Name creates the object and ties it to the current App's list of dropped
 * objects; the destructor only puts the name on that list. ActivateGpu makes the App's context
 * current, whether the service's or an offscreen one, and then empties the list. Drawing code
 * therefore has to call ActivateGpu before it asks for names.
 */
#include "engine/render/gpu.hpp"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <array>
#include <vector>

#include "engine/core/app.hpp"

namespace zv {

/// Objects whose owners are gone, waiting for their context to be current.
struct DroppedGpuObjects {
  std::vector<std::pair<GpuObject::Kind, GLuint>> objects;
};

namespace {

using Kind = GpuObject::Kind;

struct GpuState {
  bool activated = false;
  std::unique_ptr<GlContext> offscreen;
  std::shared_ptr<DroppedGpuObjects> dropped = std::make_shared<DroppedGpuObjects>();
};

/// A context with no surface: it draws into framebuffer objects only.
class OffscreenContext final : public GlContext {
 public:
  OffscreenContext()
      : display_(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
    constexpr std::array<EGLint, 3> kAttributes{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    if (eglInitialize(display_, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
      context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes.data());
    }
    // The context also stays empty when initialising or binding the API fails, so this one check
    // covers all three steps.
    if (context_ == EGL_NO_CONTEXT) throw std::runtime_error("No offscreen OpenGL ES 3.0 context");
  }

  // The display is shared by the whole process, so it is never terminated.
  ~OffscreenContext() override {
    // EGL puts off destroying a context that is still current, so it is released first.
    if (eglGetCurrentContext() == context_) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display_, context_);
  }

  void MakeCurrent() override {
    if (eglGetCurrentContext() == context_) return;
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
      throw std::runtime_error("The offscreen OpenGL context can't be made current");
    }
  }

 private:
  EGLDisplay display_;
  EGLContext context_ = EGL_NO_CONTEXT;
};

GLuint Make(Kind kind) {
  GLuint name = 0;
  switch (kind) {
    case Kind::texture: glGenTextures(1, &name); break;
    case Kind::buffer: glGenBuffers(1, &name); break;
    case Kind::vertexArray: glGenVertexArrays(1, &name); break;
    case Kind::framebuffer: glGenFramebuffers(1, &name); break;
    case Kind::renderbuffer: glGenRenderbuffers(1, &name); break;
    case Kind::program: name = glCreateProgram(); break;
  }
  return name;
}

void Delete(Kind kind, GLuint name) {
  switch (kind) {
    case Kind::texture: return glDeleteTextures(1, &name);
    case Kind::buffer: return glDeleteBuffers(1, &name);
    case Kind::vertexArray: return glDeleteVertexArrays(1, &name);
    case Kind::framebuffer: return glDeleteFramebuffers(1, &name);
    case Kind::renderbuffer: return glDeleteRenderbuffers(1, &name);
    case Kind::program: return glDeleteProgram(name);
  }
}

}  // namespace

std::unique_ptr<GlContext> MakeOffscreenContext() {
  return std::make_unique<OffscreenContext>();
}

void ActivateGpu() {
  auto& gpu = state<GpuState>();
  auto* context = FindService<GlContext>();
  // The service is looked up on each call and wins even when an offscreen context was made
  // earlier.
  if (!context && !gpu.offscreen) gpu.offscreen = MakeOffscreenContext();
  (context ? context : gpu.offscreen.get())->MakeCurrent();
  gpu.activated = true;
  // Names mean something only in their own context, so this must come after MakeCurrent.
  for (const auto& [kind, name] : std::exchange(gpu.dropped->objects, {})) Delete(kind, name);
}

bool HasDrawn() {
  return state<GpuState>().activated;
}

GpuObject::~GpuObject() {
  // An object that never got a name has no list to lock, and neither has one that outlived its
  // App's state; both queue nothing.
  if (const auto dropped = dropped_.lock()) dropped->objects.emplace_back(kind_, name_);
}

unsigned GpuObject::Name() {
  if (name_ == 0) {
    name_ = Make(kind_);
    // Remembered now, because another App may be current when this object is destroyed.
    dropped_ = state<GpuState>().dropped;
  }
  return name_;
}

}  // namespace zv
