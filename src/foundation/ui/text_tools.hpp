#pragma once

#include "engine/ui/text.hpp"

namespace zv {

/// Puts the text of its own object on the clipboard.
class ClickTextToCopy : public Component {
 public:
  void Copy() const;

 private:
  void OnStart() override { text_ = object->Get<Text>(); }

  Ref<Text> text_;
};

/// Styles that markup doesn't have.
class RuntimeTextStyleChanging {
 public:
  static std::string StrikeThrough(std::string_view s);
};

/// Small operations on widgets.
class UIExtensions {
 public:
  /// Shows a number above 0, and otherwise disables the text.
  static void GenerateValue(Text* text, float value);
};

}  // namespace zv
