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
    // The ids in a pack's list are not keywords, even when they read like "remove_ads".
    const std::size_t packList = Has("pack", kPackListToken) ? kPackListToken : kNoToken;
    if (Has("add", packList)) return Add();
    if (Has("remove", packList)) return Remove();
    if (!Has("pack")) return;
    for (const DropContainer& drop : RouletteLogic::GenerateDropsFromPack(tokens_)) {
      MainVrelManager::ParseAction(drop, priority_);
    }
  }

 private:
  static constexpr std::size_t kNoToken = SIZE_MAX;

  bool Has(std::string_view keyword, std::size_t exceptIn = kNoToken) const {
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (i != exceptIn && Contains(tokens_[i], keyword)) return true;
    }
    return false;
  }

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

  void Add() const {
    if (!item_.BaseItem()) Fail("the catalogue has no such item");
    const int amount = Need(ParseInt(Token(kAmountToken)), "the amount is no whole number");
    if (item_.typeInfo() == SectionItemType::currency) {
      const CostType kind = Need(ParseEnum<CostType>(item_.itemId), "there is no such currency");
      return CurrencyMain::UpdateCurrency(kind, CurrencyUpdateType::Add, amount, priority_);
    }

    const std::string section = SectionName(item_.typeInfo());
    if (Has("ForPeriod") || Has("UntilDate")) {
      return CustomizationMain::AddItemForPeriod(item_.itemId, amount, Hours(), section, priority_);
    }
    if (Has("if_not_exist") && CustomizationMain::ItemExist(item_.itemId)) return;
    CustomizationMain::AddItem(item_.itemId, amount, section, priority_);
  }

  float Hours() const {
    if (Has("ForPeriod")) return Need(ParseFloat(Token(kPeriodToken)), "the hours are no number");
    const DateTime end = Need(DateTime::Parse(Token(kPeriodToken)), "the end is no date");
    return static_cast<float>(std::chrono::duration<double, std::ratio<3600>>(end - ServerNow()).count());
  }

  void Remove() const {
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

std::shared_ptr<RewardContainer> MainVrelManager::RewardParse(const RewardInfo& info, bool parse) {
  const auto item = TotalItemsStorage::GetItem(info.itemId);
  if (!item) {
    if (!Contains(info.itemId, "rank")) return nullptr;
    return std::make_shared<RewardContainer>(info.ammount, RankOf(info.ammount));
  }
  if (parse) {
    SectionItemBase grant;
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
  return a.empty() || std::all_of(a.begin(), a.end() - 1, inB);
}

}  // namespace zv
