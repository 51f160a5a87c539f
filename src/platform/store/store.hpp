#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zv {

/// The platform's store, which prices real-money products and takes the payments for them.
class Store {
 public:
  /// What a product costs, as a number and as the store writes it.
  struct Price {
    float amount = 0;
    std::string text;
  };

  /// How a payment ended.
  struct Outcome {
    bool paid = false;
    std::optional<std::string> reason;  ///< Why it failed, for the player.
  };
  using Done = std::function<void(const Outcome&)>;

  virtual ~Store() = default;
  /// Null while the store knows no such product.
  virtual std::optional<Price> PriceOf(const std::string& productId) const = 0;
  /// Asks the player to pay for what `title` names. `done` runs once, on the main thread.
  virtual void Pay(const std::string& productId, const std::string& title, Done done) = 0;
};

}  // namespace zv
