#pragma once

#include "engine/resources/bundle.hpp"
#include "engine/scene/routine.hpp"
#include "engine/web/web_request.hpp"

namespace zv {

/// Gets a bundle from the cache in the data folder when that holds this version, and otherwise from the
/// address. The cache keeps one version of each bundle, and only one that reads. Dropping this stops it.
class BundleDownload final : public Tracked {
 public:
  BundleDownload(std::string url, int version);

  bool Done() const { return bundle_ || !error_.empty(); }
  /// From 0 to 1.
  float Progress() const;
  /// Null until done, and after a failure.
  const std::shared_ptr<Bundle>& Result() const { return bundle_; }
  const std::string& Error() const { return error_; }

 private:
  Routine Run(std::string url, int version);

  std::optional<WebTransfer> transfer_;
  std::shared_ptr<Bundle> bundle_;
  std::string error_;
};

}  // namespace zv
