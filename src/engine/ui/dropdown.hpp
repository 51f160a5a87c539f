#pragma once

#include "engine/ui/controls.hpp"

namespace zv {

/// Picks one of several options from a list that opens on a click.
/// Writing `value` changes it silently; SetValue tells the listeners.
class Dropdown : public Control {
 public:
  /// In content, a text or {text, image}.
  struct Option {
    std::string text;
    Asset<Sprite> image;
  };

  std::vector<Option> options;
  int value = 0;
  Ref<Text> caption;  ///< Shows the chosen option.
  /// An inactive child that is copied to make the open list. The object "Item" in it, a button with
  /// a text and perhaps an "Icon" and a "Chosen" mark, is copied for each option.
  Ref<Object> list;
  Event<int> onValueChanged;

  void SetValue(int index);
  void Show();
  void Hide();
  bool IsOpen() const { return openList_ != nullptr; }

 protected:
  virtual Object* CreateList();
  /// What closes the list when the player presses beside it.
  virtual Object* CreateBlocker();
  /// The last step of closing, after a chosen option has become the value.
  virtual void DestroyBlocker(Object* blocker);

  void Operate() override;
  void Refresh() override;
  void OnDisable() override;

 private:
  void AddItem(const Object* model, int index);
  void KeepListOnScreen();

  Ref<Object> openList_;
  Ref<Object> blocker_;
};
ZV_DECLARE_CODEC(Dropdown::Option);

}  // namespace zv
