#pragma once

#include <map>
#include <string>
#include <vector>

namespace zv {

namespace ResourcesLoader {
/// What a bundle was made for.
enum class Platform { android, ios, editor };
}  // namespace ResourcesLoader

/// The data asset that names the bundles that this game knows, and where they are served.
struct BundlesList {
  static constexpr const char* kPath = "BundlesList";
  static constexpr const char* kVersionsFile = "LB_Versions.txt";

  /// A bundle's version for one platform.
  struct VersionInfo {
    ResourcesLoader::Platform platform = ResourcesLoader::Platform::android;
    int version = 0;
    int size = 0;  ///< In bytes.
  };
  /// One bundle.
  struct BundleInfo {
    std::string id;
    std::vector<VersionInfo> versions;
  };
  /// What the versions file and the stored setting "LB_Versions" hold.
  struct Container {
    std::vector<BundleInfo> bundles;

    BundleInfo* Find(std::string_view id);
  };

  std::string mainURL;      ///< Ends in "/".
  std::string versionsURL;  ///< The versions file under `mainURL` when empty.
  std::string bundlesLocalDirectory;
  std::vector<BundleInfo> bundles;

  /// The bundles by id.
  const std::map<std::string, BundleInfo>& BundlesDictinoary();

 private:
  std::map<std::string, BundleInfo> byId_;
};

}  // namespace zv
