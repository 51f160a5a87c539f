#pragma once

#include "platform/store/store.hpp"

namespace zv {

/// The desktop's store: prices from the data asset "SandboxProducts", and a confirmation that charges
/// nothing.
class SandboxStore final : public Store {
 public:
  std::optional<Price> PriceOf(const std::string& productId) const override;
  void Pay(const std::string& productId, const std::string& title, Done done) override;
};

}  // namespace zv
