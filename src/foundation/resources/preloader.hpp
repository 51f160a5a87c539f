#pragma once

#include "engine/scene/component.hpp"
#include "foundation/resources/resource_cache.hpp"

namespace zv {

class MeshRenderer;

using REvent = Event<float>;
using BEvent = Event<bool>;

/// Warms up the listed resources at launch, and keeps the free instances of every pool under its object.
class rp_Controller : public Component {
 public:
  enum class States { Ready, Wait };

  bool preloadOnStart = true;  ///< `OnStart` in content.
  std::vector<std::string> LiadingList;
  BEvent EndEvents;
  REvent ProgressEvents;
  Ref<MeshRenderer> mRenderer;

  /// Wait while the answer for one entry is outstanding.
  static States State();
  void Preload();

 private:
  void OnStart() override;
  Routine Loading(std::vector<rp_Parameters::ResourceClass> entries);
  void Request(const rp_Parameters::ResourceClass& entry);
  void WarmUp(const Resource& resource, int preloadCount);

  std::vector<Ref<Object>> warmUpInstances_;
};

/// Fills every pool up to its listed size again.
class rp_PoolChecker : public Component {
 public:
  BEvent EndEvents;
  REvent ProgressEvents;

 private:
  void OnStart() override { StartRoutine(Refill()); }
  Routine Refill();
};

/// Marks an instance with the path of its template, so that it can go back to that pool.
class rp_PoolItem : public Component {
 public:
  std::string path;
  bool isRoot = false;

  static std::map<const Object*, Ref<rp_PoolItem>>& allPool();
  /// The items below each root object.
  static std::map<const Object*, std::vector<Ref<rp_PoolItem>>>& rootPool();

 private:
  void OnStart() override;
  void OnDestroy() override;

  const Object* listedUnder_ = nullptr;
};

}  // namespace zv
