#pragma once

namespace zv {

/// What something is paid with. Balances are saved, and currency items named, by these names.
enum class CostType { soft, real, exp, energy, ad };

}  // namespace zv
