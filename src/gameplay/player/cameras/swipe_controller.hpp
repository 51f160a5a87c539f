#pragma once

#include <map>

#include "engine/scene/component.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

class Canvas;
class Rect;
struct Touch;

/// Holds a look input until it is read.
class JoystickInput : public Component {
 public:
  bool autoClean = true;
  Vec2 sensivity{1};
  Vec2 tempData{0};

  virtual Vec2 GetInputData() const { return tempData; }
  virtual void SetTempX(float value) { tempData.x = sensivity.x * value; }
  virtual void SetTempY(float value) { tempData.y = sensivity.y * value; }
  virtual void SetTemp(Vec2 value) { tempData = sensivity * value; }
  virtual void Clean() { tempData = {}; }
  void AutoClean();
  void SetAutoClean(bool enabled) { autoClean = enabled; }
};

/// Hands every finger to the zones of the screen that it came down in.
class CameraSwipeController : public JoystickInput {
 public:
  /// A part of the screen that follows the finger that pressed it.
  struct InputZone {
    enum class Shape { Box, Circle };

    std::string id;
    bool enabled = true;
    Ref<Rect> zone;
    Shape GraphicType = Shape::Box;
    Event<Vec2> onDown, onUp;
    FilterVector2 dragFilter;
    Event<Vec2> onDrag;
    float holdMagnitude = 0;  ///< A shorter drag counts as holding.
    Event<> onHoldAfterDrag;
    std::vector<Ref<Rect>> blockingZones;  ///< These take no fingers while this zone is pressed.
    bool pressedDown = false;
    int lastTourch = -1;

    bool Contains(Vec2 point) const;
    void Down(Vec2 point, int finger);
    void Drag(Vec2 delta, int finger) const;
    void Up(Vec2 point, int finger);
    void Clear();

   private:
    void Unblock();
  };

  /// A finger that is followed.
  struct TouchInfo {
    Vec2 startInputPoint{0};
    Vec2 tempPoint{0};
    Vec2 delta{0};
    Vec2 startDelta{0};
    bool isDragging = false;
  };

  Ref<Canvas> ParentCanvas;
  Vec2 dragMagnitude{0};  ///< Pixels from its start, along either axis, after which a finger drags.
  std::vector<InputZone> inputZones;
  Event<> onTouchesClean;

  /// From a text such as "look/false".
  void SetZoneEnabled(std::string_view text);

  /// Before the movement controller reads it.
  int Order() const override { return -30; }

 protected:
  void OnFrame() override;
  void OnDisable() override { ClearTouches(); }
  void OnFocus(bool focused) override;

 private:
  void AddTouch(const Touch& touch);
  void CalculateTouch(const Touch& touch);
  void DropTouch(const Touch& touch);
  void ClearTouches();

  std::map<int, TouchInfo> touches_;
  bool isDirty_ = false;
};

}  // namespace zv
