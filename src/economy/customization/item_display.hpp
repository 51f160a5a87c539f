#pragma once

#include "economy/customization/slots.hpp"

namespace zv {

class Button;
class IconGenerator;

/// A slot that shows its item's icon on a button, and a stand-in while it has none.
class CurrentItemDisplay : public CustomContainer {
 public:
  Ref<IconGenerator> icon;  ///< Of its own object when unset.
  Ref<Object> deactivateIcon;
  Ref<Button> button;

  void UpdateItem(const std::string& generatorId, const std::string& info, bool isInicializator) override;
  void Deactivate() override { SetFilled(false); }
  void Activate() override { SetFilled(true); }

 private:
  void SetFilled(bool filled);
};

}  // namespace zv
