/*
 * Turns the local player's pass and season level into a badge, and shows badges on the scene
 * through two events. Generating one reads the inventory and the season's state, shows the result
 * here and returns it as JSON; the reverse path parses such JSON and shows it the same way.
 */
#include "progression/season_pass/season_badge.hpp"

#include "economy/items/inventory.hpp"
#include "engine/core/describe.hpp"
#include "foundation/util/json_manager.hpp"
#include "progression/season_pass/season_progress.hpp"

namespace zv {

ZV_DESCRIBE(SPM_VrelComponent::Info) {
  ZV_FIELDS(ticket, level);
}

namespace {

// An empty product list owns nothing, so a season that names no products yields no ticket.
bool OwnsAny(const std::vector<std::string>& ids) {
  return std::ranges::any_of(ids, [](const std::string& id) { return CustomizationMain::ItemExist(id); });
}

}  // namespace

std::string SPM_VrelComponent::Generate() const {
  Info info{.level = SPM_Main::CurrentLevel()};
  // Premium is tested first, so a player who owns products of both kinds gets the premium ticket.
  if (OwnsAny(SPM_Storage::MarketplacePremiumProducts())) {
    info.ticket = "season_pass_premium";
  } else if (OwnsAny(SPM_Storage::MarketplaceProducts())) {
    info.ticket = "season_pass";
  }
  Apply(info);
  return JsonManager::ToJson(info);
}

void SPM_VrelComponent::GenerateFromJson(const std::string& text) const {
  if (const auto info = JsonManager::FromJson<Info>(text)) Apply(*info);
}

void SPM_VrelComponent::Apply(const Info& info) const {
  // Returns before both events, so whatever was shown earlier stays. Generate still returns the
  // text in this case, with an empty ticket and the level.
  if (info.ticket.empty()) return;
  onTicketLoad.Invoke({info.ticket});
  onLevelRefresh.Invoke({info.level});
}

ZV_DESCRIBE(SPM_VrelComponent, Component) {
  ZV_FIELDS(onTicketLoad, onLevelRefresh);
  ZV_OPERATIONS(Generate, GenerateFromJson);
}

}  // namespace zv
