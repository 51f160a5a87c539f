/*
 * Finds countries in the list asset and remembers which one is the player's. The choice is held
 * twice: as a pointer for this run, and as the country's index in the save record.
 * LocalUserCountryInfo fills the pointer from the record when it is still null, and
 * SelectLocalUserCountry updates both.
 */
#include "foundation/settings/countries.hpp"

#include "engine/core/describe.hpp"
#include "foundation/assets/icons.hpp"
#include "foundation/save/saving_storage.hpp"

namespace zv {
namespace {

constexpr const char* kSaveId = "LocalUserCountryNumCode";

struct LocalCountry {
  // After a selection this points into the asset's `countries`, so that vector must not be resized
  // or reordered while the pointer is in use.
  const CountryInfo* country = nullptr;
};

template <class Matches>
int IndexOf(Matches matches) {
  const auto& countries = CultureInfoStorage::Storage().countries;
  const auto found = std::ranges::find_if(countries, matches);
  return found != countries.end() ? static_cast<int>(found - countries.begin()) : -1;
}

}  // namespace

std::shared_ptr<Sprite> CountryInfo::FlagIcon() const {
  return iconName.empty() ? nullptr : IconsLoader::GetIcon(IconType::CountryFlag, iconName);
}

bool CountryInfo::CheckStringTerms(std::string_view checkValue, std::string_view terms) {
  const std::string value = ToLower(checkValue);
  const std::string wanted = ToLower(terms);
  // Both directions count: "ger" is found in "Germany", and the longer "Germany Berlin" matches it
  // too.
  return Contains(value, wanted) || Contains(wanted, value);
}

CultureInfoStorage& CultureInfoStorage::Storage() {
  auto* storage = GetStorage<CultureInfoStorage>("CultureInfoStorage");
  if (!storage) ThrowNullRef(typeid(storage));
  return *storage;
}

const CountryInfo* CultureInfoStorage::GetCountry(int index) {
  const auto& list = Storage().countries;
  return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

const CountryInfo* CultureInfoStorage::GetCountry(std::string_view code) {
  // An unlisted code gives -1, which the index overload turns into null.
  return GetCountry(IndexOf([&](const CountryInfo& country) { return country.code == code; }));
}

const CountryInfo& CultureInfoStorage::LocalUserCountryInfo() {
  const CountryInfo*& country = state<LocalCountry>().country;
  if (country) return *country;
  if (const auto saved = SavingStorage::TryGetValue(kSaveId))
    country = GetCountry(ParseInt(saved->info).value_or(-1));
  // Reached with no saved entry, with a text that is no number, or with an index outside the list.
  // The first country is then selected and stored.
  if (!country) SelectLocalUserCountry(0);
  return *country;
}

void CultureInfoStorage::SetLocalUserCountryInfo(const CountryInfo* country) {
  state<LocalCountry>().country = country;
}

void CultureInfoStorage::SelectLocalUserCountry(int numCode) {
  // Clamping turns the -1 of a failed IndexOf into 0, the first country. An index past the end
  // makes `at` throw before anything is remembered or saved.
  const int number = std::max(0, numCode);
  SetLocalUserCountryInfo(&Storage().countries.at(number));
  SavingStorage::Save(SaveContainer{kSaveId, std::to_string(number)}, SavePriority::NotImportant);
}

void CultureInfoStorage::SelectLocalUserCountry(const CountryInfo& country) {
  SelectLocalUserCountry(IndexOf([&](const CountryInfo& listed) { return listed.name == country.name; }));
}

int CultureExtenisons::GetCountryNumCode(const CountryInfo& info) {
  return IndexOf([&](const CountryInfo& listed) { return &listed == &info; });
}

ZV_DESCRIBE(CountryInfo) {
  ZV_FIELDS(name, code, iconName);
}

ZV_DESCRIBE(CultureInfoStorage, SortedScriptable) {
  ZV_FIELDS(countries);
}

}  // namespace zv
