/*
 * Picks the active news entries that the player has not seen, opens them in one pop-up and
 * remembers their ids. TryShowLatest passes the entries on as a single argument;
 * UpdateFunctionality lists them and marks them shown. The ids live twice: in a stored setting,
 * which Available reads, and in a list in memory, which NewsAreShown extends and writes back.
 */
#include "progression/menu/news.hpp"

#include "engine/core/describe.hpp"
#include "engine/storage/stored_settings.hpp"
#include "progression/menu/menu_shell.hpp"

namespace zv {
namespace {

constexpr std::string_view kPanel = "NewsPanel";
constexpr std::string_view kGoToSection = "GoToSection";

/// The ids of the stored setting. A missing setting and an empty one hold none.
std::vector<std::string> StoredShownIds() {
  auto ids = Split(StoredSettings::GetString(NewsStorage::kShownKey), ';');
  std::erase(ids, "");
  return ids;
}

// The optional stays unset until the first read, which tells a list not yet read from an empty
// one.
struct ShownNewsMemory {
  std::optional<std::vector<std::string>> ids;
};

}  // namespace

// With "n1;n2" stored, an active entry "n2" is refused and "n3" passes.
bool NewsStorage::NewsContainer::Available() const {
  if (!active) return false;
  if (!StoredSettings::HasKey(kShownKey)) return true;
  return std::ranges::count(StoredShownIds(), id) == 0;
}

NewsStorage* NewsStorage::Storage() {
  return GetStorage<NewsStorage>("NewsStorage");
}

const std::vector<NewsStorage::NewsContainer>& NewsStorage::News() {
  const NewsStorage* storage = Storage();
  return storage ? storage->news : state<NewsStorage>().news;
}

// The first call loads the list or creates the setting. Later calls return the same list by
// reference, so a caller's changes to it last.
std::vector<std::string>& NewsStorage::ShownNews() {
  auto& shown = state<ShownNewsMemory>().ids;
  if (shown) return *shown;
  if (!StoredSettings::HasKey(kShownKey)) {
    SaveShown({});
    return shown.emplace();
  }
  return shown.emplace(StoredShownIds());
}

const NewsStorage::NewsContainer* NewsStorage::GetAd(std::string_view id) {
  const auto found = std::ranges::find(News(), id, &NewsContainer::id);
  return found == News().end() ? nullptr : &*found;
}

// With "a" shown, the entries a, b and b leave "a;b": the list grows during the loop, so repeats
// are caught too.
void NewsStorage::NewsAreShown(const std::vector<NewsContainer>& entries) {
  std::vector<std::string>& shown = ShownNews();
  for (const NewsContainer& entry : entries) {
    if (std::ranges::count(shown, entry.id) == 0) shown.push_back(entry.id);
  }
  SaveShown(shown);
}

// Overwrites the whole setting. An id must hold no ";", since reading splits on it.
void NewsStorage::SaveShown(const std::vector<std::string>& ids) {
  StoredSettings::SetString(kShownKey, Join(ids, ";"));
  StoredSettings::Flush();
}

bool NewsManager::TryShowLatest() {
  std::vector<NewsStorage::NewsContainer> latest;
  std::ranges::copy_if(NewsStorage::News(), std::back_inserter(latest),
                       &NewsStorage::NewsContainer::Available);
  if (latest.empty()) return false;
  MessageManager::GenerateMessage(
      "News", "", {}, [] {}, 0, std::string(kPanel), Args(1, latest));
  return true;
}

void NewsManager::UpdateFunctionality(const Args& infos) {
  // The pointer form of any_cast gives null for another type instead of throwing.
  const auto* entries =
      infos.empty() ? nullptr : std::any_cast<std::vector<NewsStorage::NewsContainer>>(&infos[0]);
  if (!entries) return;
  sectionFilterManager->Generate("", ToListItems(*entries));
  NewsStorage::NewsAreShown(*entries);
}

void NewsBlock::GenerateUI(const ListItem& info) {
  SectionBlock::GenerateUI(info);
  const auto entry = info.As<NewsStorage::NewsContainer>();
  if (!entry) ThrowNullRef(typeid(NewsStorage::NewsContainer*));
  description->text = entry->description;

  const std::vector<Object*> spare = buttonsContent->Children();
  for (Object* child : spare) child->SetActive(false);
  // Views of an earlier entry, hidden above, are reused from the second child on. With three
  // children and three actions, two are reused and one is created.
  for (std::size_t k = 0; k < entry->actions.size(); ++k) {
    Object* view = k + 1 < spare.size() ? spare[k + 1] : Instantiate(buttonBlock, buttonsContent);
    view->SetActive(true);
    view->Get<NewsButtonActionParser>()->Generate(entry->actions[k]);
  }
}

void NewsButtonActionParser::Generate(const NewsStorage::ActionBlock& action) {
  valueField->text = action.displayName;
  parsingValue = action.value;
}

void NewsButtonActionParser::Parse() {
  const auto parts = Split(parsingValue, ';');
  // In "GoToSection;shop/cases" the second part is the path. Any other value only closes the
  // pop-up.
  if (parts[0] == kGoToSection && parts.size() > 1) UIMain::GoToSection(parts[1]);
  if (auto* popUp = object->GetInParents<InfoPopUP>()) popUp->Close();
}

ZV_DESCRIBE(NewsStorage::ActionBlock) {
  ZV_FIELDS(displayName, value);
}

ZV_DESCRIBE(NewsStorage::NewsContainer, BaseItem) {
  ZV_FIELDS(actions);
}

ZV_DESCRIBE(NewsStorage, SortedScriptable) {
  ZV_FIELDS(news);
}

ZV_DESCRIBE(NewsManager, InfoPopUP) {
  ZV_FIELDS(sectionFilterManager);
}

ZV_DESCRIBE(NewsBlock, SectionBlock) {
  ZV_FIELDS(description, buttonsContent, buttonBlock);
}

ZV_DESCRIBE(NewsButtonActionParser, InfoMesButtonUI) {
  ZV_FIELDS(parsingValue);
  ZV_OPERATIONS(Parse);
}

}  // namespace zv
