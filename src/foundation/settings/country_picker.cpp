/*
 * Lets the player pick a country and shows its flag. ShowPopUp leaves a callback in PickerState
 * and opens the pop-up, whose blocks each stand for one country. Choosing a block stores the
 * country through CultureInfoStorage and then runs the callback, which redraws the manager's flag.
 */
#include "foundation/settings/country_picker.hpp"

#include "engine/core/describe.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {
namespace {

struct PickerState {
  std::function<void()> OnSelected;
};

}  // namespace

void CultureSelectManager::OnStart() {
  if (autoRefresh) Refresh();
}

void CultureSelectManager::Refresh(const CountryInfo& info) const {
  const auto flag = info.FlagIcon();
  ifCultureSelected.Invoke(flag != nullptr);
  // Without a flag the sprite event doesn't run, so the scene has only `ifCultureSelected` to
  // react to.
  if (flag) onSelectedCultureFlagLoad.Invoke(flag);
}

void CultureSelectManager::ShowPopUp() {
  CultureSelectPopUp::Show(Bind(this, [this] { Refresh(); }));
}

std::string CultureSelectManager::Generate() const {
  Refresh();
  return JsonManager::ToJson(CultureInfoStorage::LocalUserCountryInfo());
}

void CultureSelectManager::GenerateFromJson(const std::string& jsonData) const {
  // Only the display changes, not the local country; a text that can't be read leaves it as it
  // was.
  if (const auto info = JsonManager::FromJson<CountryInfo>(jsonData)) Refresh(*info);
}

void CultureBlock::Initialize(const CountryInfo& country) {
  Info = country;
  if (const auto flag = country.FlagIcon()) onFlagIconLoad.Invoke(flag);
  onDisplayNameLoad.Invoke({country.name});
  object->SetActive(true);
}

void CultureBlock::SelectThis() const {
  CultureSelectPopUp::SelectCulture(Info);
}

void CultureSelectPopUp::Show(std::function<void()> onSelected) {
  // Replaces a callback still waiting from an earlier Show that ended without a selection.
  state<PickerState>().OnSelected = std::move(onSelected);
  MessageManager::GenerateMessage(
      "", "", {}, [] {}, 0, "CutltureSelectPopUp");
}

void CultureSelectPopUp::SelectCulture(const CountryInfo& info) {
  CultureInfoStorage::SelectLocalUserCountry(info);
  // Runs after the country is stored, because the callback reads it back. The exchange clears the
  // state first, so the callback may call Show again without its new callback being lost.
  if (const auto onSelected = std::exchange(state<PickerState>().OnSelected, nullptr)) onSelected();
}

void CultureSelectPopUp::Refresh() {
  // Blocks are reused, and Initialize shows them again. With 3 blocks and 5 countries, two more
  // are created; with 2 countries, the third block stays hidden.
  for (const auto& block : blocks_) block->object->SetActive(false);
  const auto& countries = CultureInfoStorage::Storage().countries;
  for (std::size_t i = 0; i < countries.size(); ++i) {
    if (i == blocks_.size()) blocks_.emplace_back(Instantiate(cultureTemplate, content)->Get<CultureBlock>());
    blocks_[i]->Initialize(countries[i]);
  }
}

void CultureSelectPopUp::SearchAndFilter(const std::string& terms) const {
  for (const auto& block : blocks_) block->object->SetActive(block->Info.MatchesTerms(terms));
}

ZV_DESCRIBE(CultureSelectManager, Component) {
  ZV_FIELDS(ifCultureSelected, onSelectedCultureFlagLoad, autoRefresh);
  ZV_OPERATIONS(ShowPopUp, GenerateFromJson);
  ZV_PROPERTIES(Generate);
  // Refresh is overloaded, so the lambda picks the one without arguments.
  type.Operation("Refresh", [](CultureSelectManager& manager) { manager.Refresh(); });
}

ZV_DESCRIBE(CultureBlock, Component) {
  ZV_FIELDS(onFlagIconLoad, onDisplayNameLoad);
  ZV_OPERATIONS(SelectThis);
}

ZV_DESCRIBE(CultureSelectPopUp, Component) {
  ZV_FIELDS(cultureTemplate, content);
  ZV_OPERATIONS(Refresh, SearchAndFilter);
}

}  // namespace zv
