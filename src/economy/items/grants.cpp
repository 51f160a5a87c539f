/*
 * Interprets an item's action tokens and turns them into changes of the inventory or of a currency
 * balance. Run acts, while Check takes the same parsing steps without acting, so a step that can
 * throw must be added to both. Keywords are tried in the order add, remove, pack, and a pack
 * repeats the process for its parts. ParseAction, CheckAction and WhyNotGrantable each build a
 * Grant, and RewardParse writes an add action and hands it to ParseAction.
 */
#include <fmt/core.h>

#include "economy/items/app_root.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/currencies.hpp"
#include "economy/shop/drops.hpp"
#include "foundation/save/server_time.hpp"
#include "progression/rank/rank_borders.hpp"

// The app root's interpreter of grant actions.
namespace zv {
namespace {

constexpr std::size_t kAmountToken = 1;
constexpr std::size_t kPackListToken = 1;
constexpr std::size_t kPeriodToken = 2;

/// One action on its way to being granted.
class Grant {
 public:
  Grant(const SectionItemBase& item, SavePriority priority, bool inversed)
      : item_(item), priority_(priority), tokens_(item.Action(inversed)) {}

  void Run() const {
    if (IsAdd()) return Add();
    if (IsRemove()) return Remove();
    // A part that throws does not undo the parts before it; CheckAction finds such a part while
    // nothing has changed. An action with none of the keywords has no parts and does nothing.
    for (const DropContainer& drop : PackParts()) MainVrelManager::ParseAction(drop, priority_);
  }

  /// Throws what Run would throw, and changes nothing.
  void Check() const {
    if (IsAdd()) {
      // The results are dropped: these calls are made for what they throw.
      Amount();
      if (IsCurrency()) Balance();
      if (IsTemporary()) Hours();
    } else if (!IsRemove()) {
      for (const DropContainer& drop : PackParts()) Grant(drop, priority_, false).Check();
    }
  }

  /// Whether it is skipped because the player has the item already.
  bool IsRedundant() const {
    if (!IsAdd() || IsCurrency()) return false;
    // AddItemForPeriod skips a copy that exists by itself, so for temporary items this answer
    // serves WhyNotGrantable.
    if (IsTemporary()) return CustomizationMain::ItemExist(item_.itemId + std::string(kTemporarySuffix));
    return Has("if_not_exist") && CustomizationMain::ItemExist(item_.itemId);
  }

 private:
  static constexpr std::size_t kNoToken = SIZE_MAX;

  // A keyword matches anywhere inside a token, so new keywords must not contain one another by
  // accident.
  bool Has(std::string_view keyword, std::size_t exceptIn = kNoToken) const {
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (i != exceptIn && Contains(tokens_[i], keyword)) return true;
    }
    return false;
  }

  // A missing token reads as empty text, so a bare "add" goes to the number parser instead of
  // reading past the end.
  std::string_view Token(std::size_t index) const {
    return index < tokens_.size() ? std::string_view(tokens_[index]) : std::string_view();
  }

  [[noreturn]] void Fail(std::string_view problem) const {
    throw DataError(fmt::format("Can't grant \"{}\" of {}: {}", Join(tokens_, ";"), item_.itemId, problem));
  }

  template <class T>
  T Need(std::optional<T> value, std::string_view problem) const {
    if (!value) Fail(problem);
    return *value;
  }

  /// The ids in a pack's list are not keywords, even when they read like "remove_ads".
  std::size_t PackList() const { return Has("pack", kPackListToken) ? kPackListToken : kNoToken; }
  // In "pack;remove_ads[1]" the list is left out of the search, so "remove" is not found and the
  // pack branch runs. Without "pack" in another token, all tokens are searched.
  bool IsAdd() const { return Has("add", PackList()); }
  bool IsRemove() const { return Has("remove", PackList()); }
  bool IsCurrency() const { return item_.typeInfo() == SectionItemType::currency; }
  bool IsTemporary() const { return !IsCurrency() && (Has("ForPeriod") || Has("UntilDate")); }

  std::vector<DropContainer> PackParts() const {
    return Has("pack") ? RouletteLogic::GenerateDropsFromPack(tokens_) : std::vector<DropContainer>();
  }

  int Amount() const {
    // This holds for currencies too: they need a catalogue entry besides a CostType of the same
    // name.
    if (!item_.BaseItem()) Fail("the catalogue has no such item");
    return Need(ParseInt(Token(kAmountToken)), "the amount is no whole number");
  }

  CostType Balance() const { return Need(ParseEnum<CostType>(item_.itemId), "there is no such currency"); }

  void Add() const {
    const int amount = Amount();
    if (IsCurrency())
      return CurrencyMain::UpdateCurrency(Balance(), CurrencyUpdateType::Add, amount, priority_);

    const std::string section = SectionName(item_.typeInfo());
    if (IsTemporary())
      return CustomizationMain::AddItemForPeriod(item_.itemId, amount, Hours(), section, priority_);
    // Temporary items have returned above, so what can be skipped here is "if_not_exist" on an
    // owned item. Without that word the count of an owned item goes up.
    if (!IsRedundant()) CustomizationMain::AddItem(item_.itemId, amount, section, priority_);
  }

  float Hours() const {
    if (Has("ForPeriod")) return Need(ParseFloat(Token(kPeriodToken)), "the hours are no number");
    const DateTime end = Need(DateTime::Parse(Token(kPeriodToken)), "the end is no date");
    // An end two days ahead gives 48 hours. A past end gives negative hours, and so a copy that
    // UpdateTemporaryItems removes on its next run.
    return static_cast<float>(std::chrono::duration<double, std::ratio<3600>>(end - ServerNow()).count());
  }

  void Remove() const {
    // This drops the entry with all its units, whatever the count.
    if (!Has("if_exist") || CustomizationMain::ItemExist(item_.itemId))
      CustomizationMain::RemoveItem(item_.itemId);
  }

  const SectionItemBase& item_;
  SavePriority priority_;
  std::vector<std::string> tokens_;
};

}  // namespace

void MainVrelManager::ParseAction(const SectionItemBase& item, SavePriority savePriority, bool inversed) {
  Log::Info(fmt::format("<App>(MainVrelManager) [ParseAction] {}, Act: {}, invAct: {}, iversed: {}", item.id,
                        item.action, item.inversedAction, inversed ? "True" : "False"));
  Grant(item, savePriority, inversed).Run();
}

void MainVrelManager::CheckAction(const SectionItemBase& item) {
  Grant(item, SavePriority::NoSync, false).Check();
}

std::optional<std::string> MainVrelManager::WhyNotGrantable(const SectionItemBase& item) {
  const Grant grant(item, SavePriority::NotImportant, false);
  try {
    // Checked before ownership, so a malformed action is reported as not available even when the
    // item is owned.
    grant.Check();
  } catch (const DataError& error) {
    Log::Warning(error.what());
    return std::string(MarketplaceMain::kNotAvailable);
  }
  if (grant.IsRedundant()) return "You have this already.";
  return std::nullopt;
}

std::shared_ptr<RewardContainer> MainVrelManager::RewardParse(const RewardInfo& info, bool parse) {
  const auto item = TotalItemsStorage::GetItem(info.itemId);
  if (!item) {
    // A rank reward has no catalogue item: it is shown from its amount, and nothing is granted
    // here even when `parse` is set.
    if (!Contains(info.itemId, "rank")) return nullptr;
    return std::make_shared<RewardContainer>(info.ammount, RankOf(info.ammount));
  }
  if (parse) {
    SectionItemBase grant;
    // GetItem was called without `checkForTemp`, so this is the plain id, and a reward of 3
    // becomes "add;3" on the permanent item.
    grant.itemId = item->id;
    grant.action = "add;" + std::to_string(info.ammount);
    ParseAction(grant, SavePriority::NotImportant);
  }
  return std::make_shared<RewardContainer>(*item, info.ammount);
}

bool MainVrelManager::ActionsEquivalent(const std::vector<std::string>& a,
                                        const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  const auto inB = [&](const std::string& token) { return std::ranges::find(b, token) != b.end(); };
  // "add;1" and "add;5" are equivalent, as the last token is not compared. The empty check keeps
  // end() - 1 from stepping before the start.
  return a.empty() || std::all_of(a.begin(), a.end() - 1, inB);
}

}  // namespace zv
