/*
 * Keeps the player's save record parsed in memory and rewrites it whole as JSON into
 * StoredSettings when it changes. Reads go to the Record and hand out copies. Save, Remove,
 * RemoveAll and TryResync prepare a new record and pass it to SaveTotal, the one place that
 * stamps, stores and announces it. Listeners sit in a state of their own and get the stored JSON,
 * unless the priority is NoSync.
 */
#include "foundation/save/saving_storage.hpp"

#include <unordered_map>

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/signal.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/save/server_time.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {
namespace {

using TotalContainer = SavingStorage::TotalContainer;

constexpr std::string_view kRecordKey = "SavingStorage";
constexpr std::string_view kUnreadableKey = "SavingStorage.unreadable";

/// The record as it is stored, parsed once and indexed by id, since the game asks it in every frame.
class Record {
 public:
  Record() {
    std::string text = StoredSettings::GetString(kRecordKey);
    std::optional<TotalContainer> stored;
    if (!JsonManager::TryConvertFromJson(text, stored)) unreadable_ = std::move(text);
    if (stored) Replace(std::move(*stored));
  }

  const TotalContainer& Total() const { return total_; }

  /// The first entry with that id.
  const SaveContainer* Find(std::string_view id) const {
    const auto entry = index_.find(id);
    return entry == index_.end() ? nullptr : entry->second;
  }

  void Replace(TotalContainer total) {
    // The order matters: the old keys view strings that the assignment frees, and the new ones
    // must view the entries in their final place. With a duplicate id, try_emplace keeps the first
    // entry.
    index_.clear();
    total_ = std::move(total);
    for (const SaveContainer& entry : total_.saves) index_.try_emplace(entry.id, &entry);
  }

  /// Keeps a text that could not be read from being lost to the first write.
  void SetUnreadableAside() {
    // The exchange empties the member, so later writes in the same run don't store the text again.
    if (!unreadable_.empty()) StoredSettings::SetString(kUnreadableKey, std::exchange(unreadable_, {}));
  }

 private:
  TotalContainer total_;
  // Keys and pointers lead into the entries of `total_`, so that may change only through Replace,
  // and a Record must not be copied.
  std::unordered_map<std::string_view, const SaveContainer*> index_;
  std::string unreadable_;
};

/// Apart from the record, so that registering doesn't read it.
struct SaveListeners : ListenerList<ISaveChangeListener> {};

// Works on a copy of the entries, which the index doesn't cover, hence the linear search. A new
// entry is added whole, filters included, whatever `updateFilters` says.
void Upsert(std::vector<SaveContainer>& saves, const SaveContainer& value, bool updateFilters) {
  const auto entry = std::ranges::find(saves, value.id, &SaveContainer::id);
  if (entry == saves.end()) return saves.push_back(value);
  entry->info = value.info;
  if (updateFilters) entry->filters = value.filters;
}

}  // namespace

bool SaveContainer::HasFilter(std::string_view filter) const {
  return std::ranges::find(filters, filter) != filters.end();
}

// A missing strict term ends the check, even after a match. For an entry tagged "a" and "b",
// strict "a" with loose "c" gives true, while strict "c" with loose "a" gives false, and so does
// loose "c" alone. An empty query matches nothing.
bool SaveContainer::CheckFilters(const std::vector<SaveFilter>& checkingFilters) const {
  bool matched = false;
  for (const SaveFilter& filter : checkingFilters) {
    const bool present = HasFilter(filter.value);
    if (!present && filter.strictCheck) return false;
    matched |= present;
  }
  return matched;
}

void ISaveChangeListener::RegisterListener() {
  SavingStorage::RegisterListener(this);
}

TotalContainer SavingStorage::Data() {
  return state<Record>().Total();
}

std::string SavingStorage::FormatedData() {
  return JsonManager::ToJson(state<Record>().Total());
}

std::optional<SaveContainer> SavingStorage::TryGetValue(std::string_view containerId) {
  // The pointer is good only until the next Replace, so callers get a copy.
  const SaveContainer* entry = state<Record>().Find(containerId);
  return entry ? std::optional(*entry) : std::nullopt;
}

std::vector<SaveContainer> SavingStorage::TryGetValues(const std::vector<SaveFilter>& filters) {
  std::vector<SaveContainer> found;
  for (const SaveContainer& entry : state<Record>().Total().saves) {
    if (entry.CheckFilters(filters)) found.push_back(entry);
  }
  return found;
}

void SavingStorage::Save(const SaveContainer& value, SavePriority priority, bool updateFilters) {
  Save(std::vector{value}, priority, updateFilters);
}

void SavingStorage::Save(const std::vector<SaveContainer>& values, SavePriority priority,
                         bool updateFilters) {
  // The whole batch goes into one copy and costs one write. When two values share an id, the later
  // `info` wins.
  TotalContainer total = Data();
  for (const SaveContainer& value : values) Upsert(total.saves, value, updateFilters);
  SaveTotal(std::move(total), priority);
}

void SavingStorage::Remove(std::string_view containerId) {
  // An unknown id stops here, so it neither renews `lastChange` nor alerts the listeners.
  if (!state<Record>().Find(containerId)) return;
  TotalContainer total = Data();
  std::erase_if(total.saves, [&](const SaveContainer& entry) { return entry.id == containerId; });
  SaveTotal(std::move(total), SavePriority::Important);
}

void SavingStorage::RemoveAll() {
  if (!state<Record>().Total().saves.empty()) SaveTotal({}, SavePriority::Important);
}

void SavingStorage::SaveTotal(TotalContainer total, SavePriority priority) {
  auto& record = state<Record>();
  // Overrides the caller's stamp, and comes before the JSON is made so that the stored text
  // carries it too.
  total.lastChange = ServerNow();
  const std::string json = JsonManager::ToJson(total);
  Debugger::Log("<SavingStorage>[SaveTotal] Data: " + json);

  record.SetUnreadableAside();
  record.Replace(std::move(total));
  StoredSettings::SetString(kRecordKey, json);
  StoredSettings::Flush();
  if (auto* clock = FindService<ServerTimeSource>()) clock->UpdateLastDate();

  if (priority == SavePriority::NoSync) return;
  state<SaveListeners>().ForEach([&](auto& listener) { listener.SavesChanged(json, priority); });
}

void SavingStorage::TryResync(const std::string& info,
                              const std::function<void(const std::string&)>& onResend, bool force) {
  Debugger::Log("<SavingStorage>[TryResync] Data: " + info);
  const auto remote = JsonManager::FromJson<TotalContainer>(info);
  if (!remote) return;

  const auto& local = state<Record>();
  // Equal stamps go on to the merge.
  if (!force && remote->lastChange < local.Total().lastChange) {
    if (onResend) onResend(FormatedData());
    return;
  }

  // Starts from the local entries, so those that the server lacks survive. Where both have an id,
  // the server's `info` wins and the local filters stay: local a=1, b=2 and remote b=3, c=4 give
  // a=1, b=3, c=4.
  TotalContainer merged = local.Total();
  for (const SaveContainer& entry : remote->saves) {
    const SaveContainer* own = local.Find(entry.id);
    if (!own) merged.saves.push_back(entry);
    if (own && own->info != entry.info) Upsert(merged.saves, entry, false);
  }
  // NoSync keeps data that came from the server from being announced as a change to send there.
  SaveTotal(std::move(merged), SavePriority::NoSync);
}

void SavingStorage::RegisterListener(ISaveChangeListener* listener) {
  state<SaveListeners>().Add(listener);
}

ZV_ENUM(SavePriority, Important, NotImportant, NoSync);

ZV_DESCRIBE(SaveFilter) {
  ZV_FIELDS(value, strictCheck);
}

ZV_DESCRIBE(SaveContainer) {
  ZV_FIELDS(id, info, filters);
}

ZV_DESCRIBE(SavingStorage::TotalContainer) {
  ZV_FIELDS(lastChange, saves);
}

}  // namespace zv
