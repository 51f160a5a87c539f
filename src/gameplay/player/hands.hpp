#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class MeshRenderer;

/// Dresses a first-person hand as the "Hands" option of the equipped skin says: "flag;full gloves;material".
class HandsDisplay : public Component {
 public:
  Ref<MeshRenderer> HandsRenderer;
  Ref<MeshRenderer> HandsFingerlessRenderer;
  Ref<Object> Sleeves;
  Ref<MeshRenderer> SleevesRenderer;
  Ref<Object> FullGloves;
  Ref<Object> FingerlessGloves;

  void SetSleeves(const std::string& material, MeshRenderer* renderer);

 protected:
  void OnStart() override;
};

/// Sways the hands through a few points and back to the first, where they rest.
class HandsWiggle : public Component {
 public:
  /// A local position, and how eagerly it is approached.
  struct Point {
    Vec3 point{0};
    float speed = 0;
  };

  std::vector<Point> points;
  int point = 0;

  void Wiggle() { point = 1; }

 protected:
  void OnFrame() override;
};

}  // namespace zv
