#include "engine/core/describe.hpp"
#include "engine/scene/component.hpp"

namespace zv {
namespace {

/// For scenes that ask to load or save. There is nothing to do: SavingStorage stores each change by itself.
class SaveManager : public Component {
 public:
  static void LoadData() {}
  static void SaveData() {}
};

}  // namespace

ZV_DESCRIBE(SaveManager, Component) {
  ZV_OPERATIONS(LoadData, SaveData);
}

}  // namespace zv
