/*
 * Dresses the models in the inspector pop-ups and turns a drag into a direction.
 * UpdateFunctionality takes what to show from infos[0] and starts a routine per model, while
 * OnFrame separately gives rotaters a target once a model can be found. SpriteDragger measures
 * from the press point that OnBeginDrag stored.
 */
#include "economy/customization/inspector.hpp"

#include "engine/core/describe.hpp"

namespace zv {
namespace {

using Item = std::shared_ptr<const SectionItem>;

/// An item with a single render option has no model for the inspector.
Routine ShowModel(Ref<CustomizationIspectorModel> model, Item item) {
  // The model can be destroyed during the wait, so it is tested afterwards and not by the callers.
  co_await EndOfFrame();
  if (model && item->renderOptions.size() > 1) model->UpdateUI(item->typeInfo, item->id);
}

/// The model's size needs no care here: its ModelPreview undoes the scale of the canvas.
void Attach(ItemRotater* rotater, const CustomizationIspectorModel* model) {
  if (rotater && model && !rotater->target) rotater->target = model->object;
}

}  // namespace

void CustomizationInspector::UpdateFunctionality(const Args& infos) {
  if (infos.empty()) return;
  const auto item = std::any_cast<Item>(infos[0]);
  onItemInitialized.Invoke(item->id);
  StartRoutine(ShowModel(object->GetInChildren<CustomizationIspectorModel>(), item));
}

void CustomizationInspector::OnFrame() {
  InfoPopUP::OnFrame();
  if (itemRotater && !itemRotater->target)
    Attach(itemRotater, object->GetInChildren<CustomizationIspectorModel>());
}

void CustomizationInspectorMulti::UpdateFunctionality(const Args& infos) {
  if (infos.empty()) return;
  const auto& items = std::any_cast<const std::vector<Item>&>(infos[0]);
  // Items and models pair up by index until the shorter list ends: three items on two models show
  // the first two.
  for (std::size_t i = 0; i < std::min(items.size(), inspectors.size()); ++i) {
    StartRoutine(ShowModel(inspectors[i], items[i]));
  }
}

void CustomizationInspectorMulti::OnFrame() {
  InfoPopUP::OnFrame();
  for (std::size_t i = 0; i < std::min(itemRotaters.size(), inspectors.size()); ++i) {
    Attach(itemRotaters[i], inspectors[i]);
  }
}

Vec2 SpriteDragger::DirectionTo(const Pointer& pointer) const {
  const Vec2 way = pointer.position - PressPosition;
  // Normalizing a zero vector would divide by zero. From (10, 10) to (13, 14) the way is (3, 4)
  // and the result (0.6, 0.8).
  return way == Vec2(0) ? way : glm::normalize(way);
}

void SpriteDragger::OnEndDrag(const Pointer& pointer) {
  // The direction is taken before the press point is cleared, as it is measured from there.
  onDragEnd.Invoke(DirectionTo(pointer));
  PressPosition = Vec2(0);
  onDrag.Invoke(Vec2(0));
}

ZV_DESCRIBE(CustomizationInspector, InfoPopUP) {
  ZV_FIELDS(itemRotater, onItemInitialized);
}

ZV_DESCRIBE(CustomizationInspectorMulti, InfoPopUP) {
  ZV_FIELDS(itemRotaters, inspectors);
}

ZV_DESCRIBE(SpriteDragger, Widget) {
  ZV_FIELDS(onDrag, onDragEnd);
}

}  // namespace zv
