/*
 * Puts the NoteTaker's line ahead of the caller's YAML, and describes `Note` as an operation.
 */
#include "support/note_taker.hpp"

#include "engine/core/describe.hpp"
#include "support/spawn.hpp"

namespace zv {

NoteTaker* SpawnWithNotes(const std::string& yaml) {
  return Spawn("NoteTaker: {}\n" + yaml)->Get<NoteTaker>();
}

ZV_DESCRIBE(NoteTaker, Component) {
  ZV_OPERATIONS(Note);
}

}  // namespace zv
