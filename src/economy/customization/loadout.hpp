#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class Animator;
class CustomizableItem;
enum class SectionItemType;

/// The item of one group in a loadout.
struct SyncContainer {
  std::string groupId;
  std::string info;
};

/// A loadout, as it travels between players.
struct SyncGroup {
  std::vector<SyncContainer> syncContainers;
};

/// Owns slots, and fills them from the inventory or from another player's loadout.
class SelectedItemsController : public Component {
 public:
  std::vector<Ref<CustomizableItem>> myItems;

  /// Shows what is equipped here, and returns that loadout as JSON.
  std::string Generate();
  /// Shows a received loadout. The empty text is ignored; a malformed one is logged.
  void Generate(const std::string& sync);
  void Generate(const SyncGroup& syncGroup);
  /// Has every model below hold this section's weapon, also those that are still loading.
  void ShowWeapon(const std::string& groupId);

 protected:
  /// What was kept for this owner's models goes with it.
  void OnDestroy() override;

 private:
  const std::string& GeneratorId();

  std::string generatorId_;
};

/// At the root of a created model: gives its slots what the owner stored before the model was there.
class CustomStorageLoader : public SelectedItemsController {
 public:
  std::string genID;

  virtual void Initialize(const std::string& generatorID);
};

/// The loader of a model that holds one weapon at a time.
class CustomizationManager : public CustomStorageLoader {
 public:
  Ref<Animator> animator;

  static CustomizationManager* Instance();
  void Initialize(const std::string& generatorID) override;
  void WeaponSelect(const std::string& groupId);
};

/// Shows the equipped loadout on a preview model.
class CustomizationEquipedInspector : public SelectedItemsController {
 public:
  static CustomizationEquipedInspector* Instance();

 protected:
  void OnStart() override { Generate(); }
  /// The loadout may have changed while it was hidden.
  void OnEnable() override {
    if (std::exchange(shownBefore_, true)) Generate();
  }

 private:
  bool shownBefore_ = false;
};

/// Shows one item on the inspector's model.
class CustomizationIspectorModel : public SelectedItemsController {
 public:
  static CustomizationIspectorModel* Instance();
  void UpdateUI(SectionItemType resourceType, const std::string& info);
};

}  // namespace zv
