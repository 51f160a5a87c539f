#include "foundation/resources/bundle_list.hpp"

#include "engine/core/describe.hpp"

namespace zv {

BundlesList::BundleInfo* BundlesList::Container::Find(std::string_view id) {
  const auto found = std::ranges::find(bundles, id, &BundleInfo::id);
  return found == bundles.end() ? nullptr : &*found;
}

const std::map<std::string, BundlesList::BundleInfo>& BundlesList::BundlesDictinoary() {
  if (byId_.empty()) {
    for (const BundleInfo& bundle : bundles) byId_.emplace(bundle.id, bundle);
  }
  return byId_;
}

ZV_ENUM(ResourcesLoader::Platform, android, ios, editor);

ZV_DESCRIBE(BundlesList::VersionInfo) {
  ZV_FIELDS(platform, version, size);
}

ZV_DESCRIBE(BundlesList::BundleInfo) {
  ZV_FIELDS(id, versions);
}

ZV_DESCRIBE(BundlesList::Container) {
  ZV_FIELDS(bundles);
}

ZV_DESCRIBE(BundlesList) {
  ZV_FIELDS(mainURL, versionsURL, bundlesLocalDirectory, bundles);
}

}  // namespace zv
