#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/bitmap.hpp"

namespace zv {

/// What to take a picture of, and from where.
struct ShotOptions {
  /// Scenes, templates and maps by name, or YAML files of one object each; all come up together.
  std::vector<std::string> subjects;
  std::filesystem::path source = "content";  ///< Where such a file finds the theme and the templates.
  glm::ivec2 size{1280, 720};
  int frames = 10;
  std::vector<float> from;  ///< With this or `at`, a camera of our own takes the place of the subject's.
  std::vector<float> at;
  std::string view;  ///< An object whose place and heading that camera takes instead.
  float fieldOfView = 60;
  int quality = 2;
};

/// Brings the subjects up in a game of their own and draws it. Without a camera among them, one is
/// aimed at their meshes. Throws when one is missing or faulty.
Bitmap TakeShot(const ShotOptions& options);

}  // namespace zv
