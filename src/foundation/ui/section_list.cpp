/*
 * Fills a list screen with item views and keeps them in order. Each generation hides the parent's
 * children, turns them back on one by one for the new items, and instantiates the template once
 * they run out. The views made are recorded per section in sectionLists, which is what sorting
 * works on, so a section must be generated before it can be sorted. lastSection links the
 * generated section to its tab and decides which tab is told that it is active.
 */
#include "foundation/ui/section_list.hpp"

#include "engine/core/describe.hpp"

namespace zv {
namespace {

/// The order of views: by their own number, then by their items.
struct SectionComparer {
  bool operator()(const SectionBlock* x, const SectionBlock* y) const {
    if (x->SortCoef() != y->SortCoef()) return x->SortCoef() < y->SortCoef();
    // A view with an item comes before one without, and two without are equal. That keeps the
    // ordering strict, as std::stable_sort requires.
    if (!x->SectionItemInfo || !y->SectionItemInfo) return x->SectionItemInfo && !y->SectionItemInfo;
    return SortedScriptable::ItemComparer::Compare(*x->SectionItemInfo, *y->SectionItemInfo) < 0;
  }
};

}  // namespace

void SectionBlock::GenerateUI(const ListItem& info) {
  SectionItemInfo = info.As<BaseItem>();
  if (!SectionItemInfo) ThrowNullRef(typeid(BaseItem*));
  if (headerField) headerField->text = SectionItemInfo->displayName;
  UpdateIcon(SectionItemInfo->iconGenerateType, SectionItemInfo->iconType, SectionItemInfo->iconName);
}

void SectionFilterManager::OnFirstRun() {
  // A tab without content of its own passes null here, and Generate then falls back to the shared
  // content.
  if (generateType == GenerateType::dontHideSections) {
    for (const auto& tab : sectionsFilters) GenerateSection(tab->sectionID, tab->content);
  } else if (generateType == GenerateType::hideSections && lastSection >= 0 &&
             lastSection < std::ssize(sectionsFilters)) {
    GenerateSection(sectionsFilters[lastSection]->sectionID);
  }
}

void SectionFilterManager::SelectFilter(SectionFilterBlock* filter) {
  if (filter && generateType == GenerateType::hideSections) GenerateSection(filter->sectionID);
}

void SectionFilterManager::GenerateSection(const std::string& sectionID, Object* parent) {
  Generate(sectionID, GetSectionItems(sectionID), parent);
}

void SectionFilterManager::Generate(const std::string& sectionID, const ListItems& sectionItems,
                                    Object* parent) {
  const auto tab =
      std::ranges::find(sectionsFilters, sectionID, [](const auto& filter) { return filter->sectionID; });
  // A section without a tab gives -1, which makes UpdateFiltersUI deactivate every tab.
  lastSection = tab != sectionsFilters.end() ? static_cast<int>(tab - sectionsFilters.begin()) : -1;
  sectionItemsCount = static_cast<int>(sectionItems.size());
  if (!parent) parent = &*content;

  // Walks a copy of the child list, so changes made to it while children are hidden can't upset
  // the loop.
  for (Object* child : std::vector(parent->Children())) {
    if (std::ranges::count(nonDestroyContentObjects, child, &Ref<Object>::Get) == 0) child->SetActive(false);
  }
  sectionLists[sectionID] = {};
  int index = startContentItemsCount;
  // Decided beforehand, so that a view made just now is not taken for one to reuse.
  const int reusable = parent->ChildCount();
  for (const ListItem& item : sectionItems) {
    // With one leading child, four children and five items, children 1 to 3 are reused and two
    // views are instantiated. Surplus views from a longer list simply stay hidden.
    Object* view = index < reusable ? parent->Child(index++) : Instantiate(itemTemplate, parent);
    view->SetActive(true);
    const Ref<SectionBlock> block = view->Get<SectionBlock>();
    block->GenerateUI(item);
    sectionLists[sectionID].blocks.push_back(block);
  }
  UpdateFiltersUI();
}

void SectionFilterManager::TrySortSections() {
  if (!updateSorting) return;
  for (const auto& tab : sectionsFilters) SortSection(tab->sectionID);
}

void SectionFilterManager::SortSection(const std::string& id) {
  const auto section = sectionLists.find(id);
  if (section == sectionLists.end()) return;
  auto& blocks = section->second.blocks;
  // Empty references go first, because the comparer dereferences both of its arguments.
  std::erase_if(blocks, [](const auto& block) { return !block; });
  // Stable, so views that compare equal keep the order in which their items were generated.
  std::stable_sort(blocks.begin(), blocks.end(), SectionComparer());
  // The leading children keep their places, or the next generation would take them for views.
  int index = startContentItemsCount;
  for (const auto& block : blocks) block->object->SetSiblingIndex(index++);
}

void SectionFilterManager::UpdateFiltersUI() const {
  if (generateType != GenerateType::hideSections) return;
  // Every tab gets an event on each call, even when its state hasn't changed.
  for (int i = 0; i < std::ssize(sectionsFilters); ++i) sectionsFilters[i]->UpdateFilter(i == lastSection);
}

ZV_DESCRIBE(SectionBlock, IconGenerator) {
  ZV_FIELDS(headerField);
}

ZV_DESCRIBE(SectionFilterBlock, Component) {
  ZV_FIELDS(sectionID, content, OnActive, OnDeActive);
}

ZV_ENUM(SectionFilterManager::GenerateType, hideSections, dontHideSections, none);
ZV_DESCRIBE(SectionFilterManager, Component) {
  ZV_FIELDS(content, itemTemplate, sectionsFilters, generateType, updateSorting, lastSection,
            startContentItemsCount, nonDestroyContentObjects);
  ZV_OPERATIONS(Refresh, SelectFilter, TrySortSections, UpdateFiltersUI);
}

}  // namespace zv
