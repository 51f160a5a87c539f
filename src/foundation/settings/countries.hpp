#pragma once

#include "foundation/assets/sorted_scriptable.hpp"

namespace zv {

struct Sprite;

/// A country that a player can pick.
struct CountryInfo {
  std::string name;
  std::string code;
  std::string iconName;  ///< Empty for no flag.

  std::shared_ptr<Sprite> FlagIcon() const;
  bool MatchesTerms(std::string_view terms) const { return CheckStringTerms(name, terms); }
  /// Whether either text contains the other, whatever their case.
  static bool CheckStringTerms(std::string_view checkValue, std::string_view terms);
};

/// The country list, and the player's own country. A country's index is its number on the server.
class CultureInfoStorage : public SortedScriptable {
 public:
  std::vector<CountryInfo> countries;

  static CultureInfoStorage& Storage();
  /// Null when there is none.
  static const CountryInfo* GetCountry(int index);
  static const CountryInfo* GetCountry(std::string_view code);

  /// The first read of a new install selects and stores the first country.
  static const CountryInfo& LocalUserCountryInfo();
  /// For this run only. The record must outlive its use.
  static void SetLocalUserCountryInfo(const CountryInfo* country);
  static void SelectLocalUserCountry(int numCode);
  /// By name; the first country when the list has none of that name.
  static void SelectLocalUserCountry(const CountryInfo& country);
};

/// Numbers of countries.
class CultureExtenisons {
 public:
  /// The index of that very record, or -1 when it is not one of the list's.
  static int GetCountryNumCode(const CountryInfo& info);
};

}  // namespace zv
