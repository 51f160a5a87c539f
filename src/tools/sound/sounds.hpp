#pragma once

#include "tools/documents.hpp"
#include "tools/output.hpp"

namespace zv {

/// Synthesises every sound description into a file of samples and an AudioClip document.
void CookSounds(const Documents& documents, Output& output, Problems& problems);

}  // namespace zv
