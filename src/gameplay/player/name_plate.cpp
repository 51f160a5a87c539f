#include "economy/customization/slots.hpp"
#include "engine/core/describe.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/world_picture.hpp"
#include "foundation/settings/countries.hpp"

// What helps to tell runners apart, and to see past them.
namespace zv {
namespace {

/// A slot whose item is the player's country, so that the flag travels with the loadout.
class CountryFlagSlot : public CustomizableItem {
 public:
  Ref<WorldSprite> flag;

  std::vector<std::string> AvailableValues() const override {
    return {CultureInfoStorage::LocalUserCountryInfo().code};
  }

  void UpdateItem(const std::string&, const std::string& info, bool) override {
    const CountryInfo* country = CultureInfoStorage::GetCountry(info);
    flag->sprite = country ? country->FlagIcon() : nullptr;
  }
};

/// Hides a model while the camera is inside it, as when two players stand on the same start.
class HideWhenNear : public Component {
 public:
  Ref<Object> target;
  float distance = 1;

 private:
  void OnLateFrame() override {
    const Camera* camera = Camera::Main();
    target->SetActive(!camera || glm::distance(camera->object->Position(), object->Position()) > distance);
  }
};

}  // namespace

ZV_DESCRIBE(CountryFlagSlot, CustomizableItem) {
  ZV_FIELDS(flag);
}
ZV_DESCRIBE(HideWhenNear, Component) {
  ZV_FIELDS(target, distance);
}

}  // namespace zv
