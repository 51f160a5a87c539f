/*
 * Sells products from a data asset through a confirmation dialog in place of a payment. Pay looks
 * up the price and the dialog's template, fills in a copy and leaves the caller's callback with
 * it; Confirm, Cancel or the Escape key then ends the dialog through Finish, which reports the
 * outcome.
 */
#include "platform/store/sandbox_store.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/text.hpp"

namespace zv {
namespace {

/// A product, priced in dollars.
struct SandboxProduct {
  std::string id;
  float price = 0;
};

/// The data asset with everything that the sandbox sells.
struct SandboxProducts {
  std::vector<SandboxProduct> products;
};

/// The dialog that stands in for a payment.
class SandboxConfirmation : public Component {
 public:
  Ref<Text> title;
  Ref<Text> price;
  Store::Done done;

  void Confirm() { Finish({true, std::nullopt}); }
  void Cancel() { Finish({false, "The purchase was cancelled."}); }

 private:
  void OnFrame() override {
    if (Input::Pressed(Key::escape)) Cancel();
  }

  void Finish(const Store::Outcome& outcome) {
    object->Destroy();
    // The callback is emptied before it runs, so a second Confirm or Cancel on the same dialog
    // reports nothing more.
    if (done) std::exchange(done, nullptr)(outcome);
  }
};

}  // namespace

std::optional<Store::Price> SandboxStore::PriceOf(const std::string& productId) const {
  const auto list = Resources::Load<SandboxProducts>("SandboxProducts");
  if (!list) return std::nullopt;
  // Where two products share an id, the first in the list counts.
  const auto product = std::ranges::find(list->products, productId, &SandboxProduct::id);
  if (product == list->products.end()) return std::nullopt;
  return Price{product->price, "$" + FormatNumber(product->price, "F2")};
}

void SandboxStore::Pay(const std::string& productId, const std::string& title, Done done) {
  const auto price = PriceOf(productId);
  const Object* original = LoadTemplate("Shop/SandboxConfirmation");
  // Fails at once, before a dialog exists, when the asset, the product or the template is missing.
  if (!price || !original) return done({false, "The store doesn't sell this."});

  Object* dialog = Instantiate(original);
  // The dialog outlives a change of scene, so a payment that is under way can still reach its
  // callback.
  dialog->KeepOnSceneLoad();
  const Ref<SandboxConfirmation> confirmation = dialog->Get<SandboxConfirmation>();
  confirmation->title->text = title;
  confirmation->price->text = price->text;
  confirmation->done = std::move(done);
}

ZV_DESCRIBE(SandboxProduct) {
  ZV_FIELDS(id, price);
}

ZV_DESCRIBE(SandboxProducts) {
  ZV_FIELDS(products);
}

ZV_DESCRIBE(SandboxConfirmation, Component) {
  ZV_FIELDS(title, price);
  ZV_OPERATIONS(Confirm, Cancel);
}

}  // namespace zv
