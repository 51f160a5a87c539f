#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// A target for the reactions of a test scene: it writes down whatever `Note` is called with.
class NoteTaker : public Component {
 public:
  void Note(const std::any& value) { notes_.push_back(ToText(value)); }
  /// What was noted since the last time, with blanks between.
  std::string Take() { return Join(std::exchange(notes_, {}), " "); }

 private:
  std::vector<std::string> notes_;
};

/// Spawns an object written in block style, with a NoteTaker on its root for `self.Note` to reach.
NoteTaker* SpawnWithNotes(const std::string& yaml);

}  // namespace zv
