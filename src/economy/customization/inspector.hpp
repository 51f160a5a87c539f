#pragma once

#include "economy/customization/loadout.hpp"
#include "foundation/assets/section_item.hpp"
#include "foundation/events/event_blocks.hpp"
#include "foundation/ui/item_rotater.hpp"
#include "foundation/ui/pop_ups.hpp"

namespace zv {

/// The pop-up that shows an item's model. Its extra argument is a shared_ptr<const SectionItem>.
class CustomizationInspector : public InfoPopUP {
 public:
  Ref<ItemRotater> itemRotater;
  Event<std::string> onItemInitialized;  ///< With the item's id.

  void UpdateFunctionality(const Args& infos) override;

 private:
  void OnFrame() override;
};

/// The same for several items side by side; its extra argument is a vector of them.
class CustomizationInspectorMulti : public InfoPopUP {
 public:
  std::vector<Ref<ItemRotater>> itemRotaters;
  std::vector<Ref<CustomizationIspectorModel>> inspectors;

  void UpdateFunctionality(const Args& infos) override;

 private:
  void OnFrame() override;
};

/// Tells in which direction the finger is from where it was put down.
class SpriteDragger : public Widget, public DragHandler {
 public:
  Vector3SceneEvent onDrag;  ///< Gets zero once the drag has ended.
  Vector3SceneEvent onDragEnd;
  Vec2 PressPosition{0};

  bool TakesHits() const override { return true; }
  void OnBeginDrag(const Pointer& pointer) override { PressPosition = pointer.pressPosition; }
  void OnDrag(const Pointer& pointer) override { onDrag.Invoke(DirectionTo(pointer)); }
  void OnEndDrag(const Pointer& pointer) override;

 private:
  Vec2 DirectionTo(const Pointer& pointer) const;
};

}  // namespace zv
