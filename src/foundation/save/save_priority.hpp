#pragma once

namespace zv {

/// How urgently a change of the save record must reach the server.
enum class SavePriority { Important, NotImportant, NoSync };

}  // namespace zv
