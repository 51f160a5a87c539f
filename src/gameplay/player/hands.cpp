/*
 * Dresses the first-person hands from the selected skin and moves them through a short sway.
 * HandsDisplay reads the skin's "Hands" option once at start, shows one of two glove objects and
 * loads a material for it; SetSleeves uses the same loading path. HandsWiggle works each frame
 * from an index into its points, which Wiggle sets to 1 to begin a sway.
 */
#include "gameplay/player/hands.hpp"

#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "engine/core/describe.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/resources/resource_cache.hpp"
#include "gameplay/player/movement/slow_motion.hpp"

namespace zv {
namespace {

// Easing by a share of the remaining way may never land exactly on a point, so this near counts as
// arrived.
constexpr float kArrivalDistance = 0.01f;

void Dress(MeshRenderer* renderer, const std::string& material) {
  if (!renderer) return;
  const std::string path = "CustomizationItems/hands/" + material;
  // The load finishes later; if it fails, the renderer keeps the material it has.
  rp_Main::LoadAsync<Material>(path, Bind(renderer, [renderer, path](const auto& loaded) {
                                 if (loaded) renderer->SetMaterial(0, path);
                               }));
}

}  // namespace

void HandsDisplay::OnStart() {
  if (!HandsRenderer || !HandsFingerlessRenderer || !FullGloves || !FingerlessGloves) return;
  const auto skins = CustomizationMain::GetSelectedItems("skin");
  if (skins.empty()) return;
  // A temporary copy has the hands of the item that it is a copy of.
  const auto skin = TotalItemsStorage::GetItem(skins.front());
  const auto look =
      Split(TotalItemsStorage::GetExtraOptionValue(skin ? skin->id : skins.front(), "Hands", true), ';');
  if (look.size() < 3) return Log::Error("Extra option \"Hands\" not set!");

  // For "x;True;red" the lower-casing makes this true, so the full gloves are shown and get the
  // material "red".
  const bool fullGloves = ToLower(look[1]) == "true";
  FullGloves->SetActive(fullGloves);
  FingerlessGloves->SetActive(!fullGloves);
  Dress(fullGloves ? HandsRenderer : HandsFingerlessRenderer, look[2]);
}

void HandsDisplay::SetSleeves(const std::string& material, MeshRenderer* renderer) {
  if (Sleeves) Sleeves->SetActive(true);
  Dress(renderer, material);
}

void HandsWiggle::OnFrame() {
  // Stepping past the last point leads back to 0. With three points, a sway runs 1, 2, 0.
  if (point >= std::ssize(points)) point = 0;
  if (point < 0 || points.empty()) return;
  const Point& target = points[point];
  const float pace = target.speed * SlowMotionManager::TryGetParameter(kAnimationSensivity, 1);
  object->SetLocalPosition(Lerp(object->LocalPosition(), target.point, DeltaTime() * pace));
  // Point 0 does not advance, so the hands stay there until Wiggle is called; without that test
  // the sway would repeat endlessly.
  if (point > 0 && glm::distance(object->LocalPosition(), target.point) <= kArrivalDistance) ++point;
}

ZV_DESCRIBE(HandsDisplay, Component) {
  ZV_FIELDS(HandsRenderer, HandsFingerlessRenderer, Sleeves, SleevesRenderer, FullGloves, FingerlessGloves);
  ZV_OPERATIONS(SetSleeves);
}

ZV_DESCRIBE(HandsWiggle::Point) {
  ZV_FIELDS(point, speed);
}

ZV_DESCRIBE(HandsWiggle, Component) {
  ZV_FIELDS(points, point);
  ZV_OPERATIONS(Wiggle);
}

}  // namespace zv
