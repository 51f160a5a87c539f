#pragma once

namespace zv {

class Object;

/// The objects that outlive scene loads, and that a restart destroys together.
class KeepAcrossScenes {
 public:
  static void Activate(Object* objectToAdd);
  /// Does nothing to an object that is not listed.
  static void Destroy(Object* objectToDestroy);
  static void ClearAll();
};

}  // namespace zv
