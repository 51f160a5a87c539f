/*
 * Lists the objects that outlive scene loads, each once however often it is activated, so that
 * they can be destroyed singly or all together.
 */
#include "foundation/startup/keep_across_scenes.hpp"

#include "engine/scene/component.hpp"

namespace zv {
namespace {

/// In order of registration.
struct KeptObjects {
  ListenerList<Object> objects;
};

}  // namespace

void KeepAcrossScenes::Activate(Object* objectToAdd) {
  auto& objects = state<KeptObjects>().objects;
  if (objects.Contains(objectToAdd)) return;
  objects.Add(objectToAdd);
  objectToAdd->KeepOnSceneLoad();
}

void KeepAcrossScenes::Destroy(Object* objectToDestroy) {
  auto& objects = state<KeptObjects>().objects;
  if (!objectToDestroy || !objects.Contains(objectToDestroy)) return;
  objects.Remove(objectToDestroy);
  objectToDestroy->Destroy();
}

void KeepAcrossScenes::ClearAll() {
  // The list is emptied before the objects are destroyed, so a Destroy call made meanwhile finds
  // none of them listed.
  std::exchange(state<KeptObjects>().objects, {}).ForEach([](Object& object) { object.Destroy(); });
}

}  // namespace zv
