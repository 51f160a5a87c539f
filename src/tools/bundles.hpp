#pragma once

#include "tools/documents.hpp"
#include "tools/output.hpp"

namespace zv {

/// Packs the maps that "BundlesList" names into the folder "bundles", which the server serves, and gives
/// the list their versions. A bundle holds the map of its name or the maps in the folder of its name.
/// Returns the paths of the documents that went into a bundle, and so stay out of the package.
std::set<std::string> CookBundles(Documents& documents, Output& output, Problems& problems);

}  // namespace zv
