#pragma once

#include "engine/ui/rect.hpp"
#include "foundation/events/event_blocks.hpp"

// Components that watch a rectangle, or size one after something else.
namespace zv {

/// Reports changes of its rectangle.
class RectChangesListener : public Component {
 public:
  Vector2SceneEvent onPivotChange, onAnchorMinChange, onAnchorMaxChange;
  Vector3SceneEvent onScaleChange, onRotationChange;

 private:
  void OnFrame() override;

  Vec3 pivot_{0}, anchorMin_{0}, anchorMax_{0}, scale_{0}, rotation_{0};
};

/// Copies the position and size of another rectangle.
class SizeFilterPro : public Component {
 public:
  enum class UpdateType { AtCreation, AtFirstRun, Loop, Called };
  enum class Type { FromAnotherObject };

  Ref<Rect> anotherObject;
  UpdateType updateType = UpdateType::AtCreation;
  Type type = Type::FromAnotherObject;

  void Generate() const;

 private:
  void OnCreate() override { GenerateAt(UpdateType::AtCreation); }
  void OnStart() override { GenerateAt(UpdateType::AtFirstRun); }
  void OnFrame() override { GenerateAt(UpdateType::Loop); }
  void GenerateAt(UpdateType moment) const;
};

/// Sets the ratio of its object's AspectFitter from the number of children or from the screen.
class AspectRatioController : public Component {
 public:
  enum class ControllType { FromChildCount, FromActiveChildCount, FronScreenRatio };
  enum class Axis { Horizontall, Vertical };

  ControllType controllType = ControllType::FromChildCount;
  Axis axis = Axis::Horizontall;
  bool forceUpdate = false;  ///< In every frame.

  void UpdateController() const;

 private:
  void OnFrame() override;
  float Ratio() const;
};

}  // namespace zv
