#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace zv {

/// Moves what earlier versions stored into the save record, once. It works as soon as it is activated, which
/// the launch does after the server's record has been merged and before the start items are handed out.
class OldSavesReciever : public Component {
 public:
  /// Where one old value lies, and the entry that it becomes.
  struct Container {
    /// A key of the stored settings, by what it holds, or an entry of the save record.
    enum class SaveType { prefsInt, prefsString, prefsFloat, savingMangager };

    SaveType saveType = SaveType::prefsInt;
    std::string baseSaveId;
    std::string targetSaveId;
    std::vector<std::string> filters;  ///< An old entry of the save record keeps its own.

    /// Leaves the old value alone when the new entry is there already.
    void Check() const;
  };

  std::vector<Container> containers;

  static OldSavesReciever* Instance();
  static void Refresh();
  /// Grants the knives, guns and gloves that were owned by number.
  static void CheckCustomization();
  static void CheckSettings();

 private:
  void OnCreate() override;
};

}  // namespace zv
