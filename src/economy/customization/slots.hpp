#pragma once

#include <optional>

#include "engine/animation/graph.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/events/event_blocks.hpp"

// Slots: each serves one group, as a rule an inventory section, and shows one item on its piece of a model.
// The `generatorId` tells apart the owners that dress models; `isInicializator` is false for received
// loadouts.
namespace zv {

/// The base of all slots.
class CustomizableItem : public Component {
 public:
  std::string groupId;
  std::string LastInfo;  ///< The item that a created model shows.

  /// The ids that its owner may pick from.
  virtual std::vector<std::string> AvailableValues() const { return availableValues_; }
  virtual void SetAvailableValues(std::vector<std::string> values) { availableValues_ = std::move(values); }
  virtual void UpdateItem(const std::string& /*generatorId*/, const std::string& /*info*/,
                          bool /*isInicializator*/) {}
  virtual void Deactivate() {}
  virtual void Activate() {}

 private:
  std::vector<std::string> availableValues_;
};

/// A slot for what is equipped in its section; it tells the scene the item's id.
class CustomContainer : public CustomizableItem {
 public:
  StringSceneEventFormated onUpdate;

  std::vector<std::string> AvailableValues() const override;
  void UpdateItem(const std::string& generatorId, const std::string& info, bool isInicializator) override;
};

/// Keeps the id for a model that is created later.
class CustomItemStorage : public CustomContainer {
 public:
  /// What a slot was told.
  struct UpdateInfo {
    std::string info;
    bool isInicializator = false;
  };

  static std::optional<UpdateInfo> GetValue(const std::string& generatorId, const std::string& groupId);
  static void SetValue(const std::string& generatorId, const std::string& groupId, UpdateInfo value);
  /// Drops every value of that generator.
  static void Forget(const std::string& generatorId);
  void UpdateItem(const std::string& generatorId, const std::string& info, bool isInicializator) override;
};

/// Reactions to some items being put on, or to any other.
struct CustomizableEvent {
  std::vector<std::string> itemIds;
  Event<> onActivate;
  Event<> onDeActivate;
};

/// Fires scene events by item.
class CustomizableGeneratingItem : public CustomContainer {
 public:
  std::vector<CustomizableEvent> events;

  void UpdateItem(const std::string& generatorId, const std::string& info, bool isInicializator) override;
};

/// Puts the item's materials "<set>_<renderer>_<number>" on renderers. Materials named "Emty" stay.
class MaterialChangingItem : public CustomContainer {
 public:
  std::string renderOptionId;
  std::vector<Ref<MeshRenderer>> renderers;

  void UpdateItem(const std::string& generatorId, const std::string& info, bool isInicializator) override;

 private:
  void LoadInto(MeshRenderer& renderer, int slot, const std::string& path);

  int request_ = 0;  ///< Loads may overtake each other; only those of the latest item count.
};

/// Creates the item's model under `content`, on that object's layer.
class ResourceGeneratingItem : public CustomContainer {
 public:
  std::string renderOptionId;
  Ref<Object> content;
  bool forceUpdateContent = true;  ///< When false, a model that already shows the item is kept.
  Ref<CustomContainer> lastContainer;

  void UpdateItem(const std::string& generatorId, const std::string& info, bool isInicializator) override;

 protected:
  /// Removes the model, and forgets the one that is still loading.
  void ClearContent();

 private:
  void CreateModel(const Object& model);

  int request_ = 0;  ///< Loads may overtake each other; only that of the latest item counts.
};

/// The place where a model holds the weapons of one section; empty while another section is held.
class WeaponBlock : public ResourceGeneratingItem {
 public:
  Asset<AnimationGraph> animatorController;
  bool activated = false;
  BoolEventGroup onActivated;

  void UpdateItem(const std::string& generatorId, const std::string& info, bool isInicializator) override;
  void Deactivate() override;
  void Activate() override;
};

}  // namespace zv
