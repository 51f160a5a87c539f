#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// The kept object that lets balances grow, and publishes each under its currency's name in every frame.
class CurrencySystemSingltone : public Component {
 public:
  static CurrencySystemSingltone* Instance();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
};

}  // namespace zv
