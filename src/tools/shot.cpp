/*
 * Runs a game without a player for a fixed number of frames and captures its screen. The subjects
 * are brought up first, then the game steps so that they can settle, and only then is a camera
 * aimed, because its place may depend on where the meshes have ended up. One more step follows
 * with that camera in place. Time comes from a stepped clock, so the game's time doesn't depend on
 * how long loading takes.
 */
#include "tools/shot.hpp"

#include <unistd.h>

#include <thread>

#include "app/game.hpp"
#include "engine/core/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect.hpp"
#include "tools/expander.hpp"
#include "tools/yaml.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
// Shared by all frames of one call of Step, not granted to each.
constexpr int kLongestWaitMilliseconds = 500;
constexpr float kAboveAllCameras = 1000;
// Its length is about 1 (0.5184 + 0.1296 + 0.36 = 1.008), so multiplying it by a distance gives an
// offset of that distance.
constexpr Vec3 kUsualSide{0.72f, 0.36f, 0.6f};

/// A data folder that lasts for one shot.
struct ScratchFolder {
  // The process id keeps shots that run at the same time apart.
  fs::path path = fs::temp_directory_path() / ("zuvrel-shot-" + std::to_string(getpid()));

  ScratchFolder() { fs::create_directories(path); }
  ~ScratchFolder() {
    // The error is dropped because a destructor that throws while another exception is under way
    // would end the program.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

Value CookFile(const fs::path& file, const fs::path& source) {
  // A std::map never moves its values, so the pointers that read hands out stay good while more
  // templates are added.
  std::map<fs::path, Value> documents;
  const auto read = [&](const fs::path& path) -> const Value* {
    const auto text = ReadTextFile(path);
    return text ? &documents.try_emplace(path, ParseYaml(*text, path)).first->second : nullptr;
  };
  const Value* object = read(file);
  if (!object) throw DataError("can't read " + file.string());
  // A theme is optional and an empty value takes its place, whereas the object's own file must be
  // there.
  const Value* theme = read(source / "theme.yaml");
  Problems problems;
  const auto findTemplate = [&](const std::string& path) {
    return read(source / "templates" / (path + ".yaml"));
  };
  Value cooked =
      Expander(theme ? *theme : Value(), findTemplate, problems).Tree(*object, file.stem().string());
  if (!problems.Empty()) throw DataError(Join(problems.All(), "\n"));
  return cooked;
}

void BringUp(const std::string& subject, const fs::path& source) {
  // A scene wins over a template of the same name. Additive loading keeps the subjects brought up
  // before it.
  if (Scenes::Exists(subject)) return Scenes::Load(subject, LoadMode::additive);
  const Object* original =
      subject.ends_with(".yaml") ? BuildTemplate(CookFile(subject, source)) : LoadTemplate(subject);
  if (!original) throw DataError("there is no scene or template called " + subject);
  // An interface element that brings no canvas of its own is put under a new one.
  const bool needsCanvas = original->Get<Rect>() && !original->Get<Canvas>();
  Object* parent = needsCanvas ? Object::Create("Canvas")->Add<Canvas>()->object : nullptr;
  Instantiate(original, parent)->SetActive(true);
}

MeshBounds BoundsOfMeshes() {
  MeshBounds all;
  for (MeshRenderer* renderer : Scenes::FindAll<MeshRenderer>()) {
    const MeshBounds& own = renderer->SharedMesh()->Bounds();
    if (own.Empty()) continue;
    const MeshBounds placed = own.Transformed(renderer->object->WorldMatrix());
    all.Add(placed.min);
    all.Add(placed.max);
  }
  // Without meshes, a box of 2 units around the origin gives the camera something to aim at.
  return all.Empty() ? MeshBounds{Vec3(-1), Vec3(1)} : all;
}

void AimCamera(const ShotOptions& options) {
  // The subject's own main camera is kept unless the options ask for a viewpoint.
  if (options.from.empty() && options.at.empty() && options.view.empty() && Camera::Main()) return;
  const auto point = [](const std::vector<float>& xyz, Vec3 otherwise) {
    return xyz.size() == 3 ? Vec3(xyz[0], xyz[1], xyz[2]) : otherwise;
  };
  const MeshBounds bounds = BoundsOfMeshes();
  // At this distance a sphere around the bounds just touches the edges of the field of view. For
  // half sizes of 1 and 60 degrees that is 1.73 / sin 30 = 3.46.
  const float distance = glm::length(bounds.HalfSize()) / std::sin(glm::radians(options.fieldOfView / 2));
  const Vec3 target = point(options.at, bounds.Center());

  Object* object = Object::Create("Shot");
  object->tag = Camera::kMainTag;
  object->SetPosition(point(options.from, target + kUsualSide * distance));
  object->LookAt(target);
  // Comes after the placing above and so overrides both `from` and `at`.
  if (!options.view.empty()) {
    const Object* view = Scenes::Find(options.view);
    if (!view) throw DataError(Join(options.subjects, ", ") + " has no object called " + options.view);
    object->SetPosition(view->Position());
    object->SetRotation(view->Rotation());
  }
  auto* camera = object->Add<Camera>();
  camera->depth = kAboveAllCameras;
  camera->fieldOfView = options.fieldOfView;
  // Small subjects are seen from close by, and the near plane must not cut into them: at a
  // distance of 0.2 it lies no further than 0.02.
  camera->nearClip = std::min(camera->nearClip, distance / 10);
}

void Step(App& game, SteppedClock& clock, int frames) {
  for (int waited = 0; frames > 0; --frames) {
    // Replies are polled while waiting, so that finished background work can reach the game before
    // the next frame. When the budget is used up, the remaining frames run without waiting.
    for (; game.HasBackgroundWork() && waited < kLongestWaitMilliseconds; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      game.PollReplies();
    }
    clock.Advance(kFrame);
    game.Step(kFrame);
  }
}

}  // namespace

Bitmap TakeShot(const ShotOptions& options) {
  // Declared before the game and so destroyed after it, also when a subject throws.
  const ScratchFolder folder;
  const auto clock = std::make_shared<SteppedClock>();
  App game({.dataDir = folder.path,
            .contentDir = PackagedContentDir(),
            .clock = clock,
            .screenSize = options.size});
  InstallServices();
  for (const std::string& subject : options.subjects) BringUp(subject, options.source);
  // Of 10 frames, 9 run here and the last one after the camera is aimed. With 1 or fewer, only
  // that last one runs.
  Step(game, *clock, options.frames - 1);
  AimCamera(options);
  Step(game, *clock, 1);
  // Set after the last step, so nothing that runs during the steps can change it again.
  Quality::SetLevel(options.quality);
  return Screen::Capture();
}

}  // namespace zv
