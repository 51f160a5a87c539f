#pragma once

#include <map>

#include "foundation/assets/icons.hpp"
#include "foundation/assets/section_item.hpp"

namespace zv {

/// What one entry of a list shows: a shared record of any type.
class ListItem {
 public:
  template <class T>
  ListItem(std::shared_ptr<T> record) : type_(&typeid(T)), record_(record) {
    if constexpr (std::derived_from<T, ISorted>) sorted_ = record.get();
  }

  /// Null when it is no T. ISorted records can be asked for by any of their types, others by their own.
  template <class T>
  std::shared_ptr<const T> As() const {
    if (*type_ == typeid(T)) return std::static_pointer_cast<const T>(record_);
    const T* record = dynamic_cast<const T*>(sorted_);
    return record ? std::shared_ptr<const T>(record_, record) : nullptr;
  }

 private:
  const std::type_info* type_;
  std::shared_ptr<const void> record_;
  const ISorted* sorted_ = nullptr;
};

using ListItems = std::vector<ListItem>;

/// List items for a range of shared records, or for copies of plain ones.
template <class Range>
ListItems ToListItems(const Range& records) {
  ListItems items;
  for (const auto& record : records) {
    if constexpr (std::convertible_to<decltype(record), ListItem>) {
      items.push_back(record);
    } else {
      items.push_back(std::make_shared<std::remove_cvref_t<decltype(record)>>(record));
    }
  }
  return items;
}

/// The view of one entry.
class SectionBlock : public IconGenerator {
 public:
  Ref<Text> headerField;
  std::shared_ptr<const BaseItem> SectionItemInfo;

  /// Shows the name and icon of a BaseItem.
  virtual void GenerateUI(const ListItem& info);
  /// Views with a smaller number come first.
  virtual int SortCoef() const { return 0; }
};

/// The tab of one section.
class SectionFilterBlock : public Component {
 public:
  std::string sectionID;
  Ref<Object> content;  ///< The section's own parent of views, when all sections show at once.
  Event<> OnActive;
  Event<> OnDeActive;

  void UpdateFilter(bool activate) const { (activate ? OnActive : OnDeActive).Invoke(); }
  virtual void UpdateFilterInfo(const std::any& /*info*/) {}
};

/// Base of every list screen: sections of items, each item shown by a view that is reused.
class SectionFilterManager : public Component {
 public:
  enum class GenerateType {
    hideSections,      ///< One section at a time, chosen by tab, in `content`.
    dontHideSections,  ///< Every section at once, each in its tab's own content.
    none,
  };

  /// The views of a section's latest generation.
  struct SectionListInfo {
    std::vector<Ref<SectionBlock>> blocks;
  };

  Ref<Object> content;
  Ref<Object> itemTemplate;
  std::vector<Ref<SectionFilterBlock>> sectionsFilters;
  GenerateType generateType = GenerateType::hideSections;
  bool updateSorting = false;
  int lastSection = 0;  ///< The tab of the section generated last; -1 when it has none.
  /// Leading children of a content object that are no views; usually the hidden `itemTemplate` itself.
  int startContentItemsCount = 1;
  std::vector<Ref<Object>> nonDestroyContentObjects;  ///< Children that are never hidden.

  std::map<std::string, SectionListInfo> sectionLists;
  int sectionItemsCount = 0;

  virtual void Refresh() { OnFirstRun(); }
  /// The initial generation.
  virtual void OnFirstRun();
  virtual void SelectFilter(SectionFilterBlock* filter);
  virtual ListItems GetSectionItems(const std::string& /*sectionID*/) { return {}; }

  void GenerateSection(const std::string& sectionID, Object* parent = nullptr);
  /// Into `content` when there is no `parent`.
  void Generate(const std::string& sectionID, const ListItems& sectionItems, Object* parent = nullptr);
  void TrySortSections();
  void SortSection(const std::string& id);
  void UpdateFiltersUI() const;

 protected:
  void OnStart() override { OnFirstRun(); }
};

}  // namespace zv
