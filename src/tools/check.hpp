#pragma once

#include "tools/atlases.hpp"
#include "tools/documents.hpp"

namespace zv {

/// Builds every document with the engine's own loader, and looks for everything that it names.
void CheckDocuments(const Documents& documents, const SpriteNames& sprites, const Output& output,
                    Problems& problems);

}  // namespace zv
