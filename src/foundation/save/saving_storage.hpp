#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "foundation/save/save_priority.hpp"

namespace zv {

/// A term of a query. A strict one must be among an entry's filters; of the others, one is enough.
struct SaveFilter {
  std::string value;
  bool strictCheck = false;
};

/// One fact of the save record, with the tags that it is found by.
struct SaveContainer {
  std::string id;
  std::string info;
  std::vector<std::string> filters = {};

  bool HasFilter(std::string_view filter) const;
  /// True when some term is among the filters and no strict term is missing from them.
  bool CheckFilters(const std::vector<SaveFilter>& checkingFilters) const;
  bool operator==(const SaveContainer&) const = default;
};

/// Hears of the changes that are to reach the server. Implementers derive from Tracked too.
class ISaveChangeListener {
 public:
  virtual ~ISaveChangeListener() = default;
  virtual void RegisterListener();
  /// `info` is the whole record as it was just stored.
  virtual void SavesChanged(const std::string& info, SavePriority priority) = 0;
};

/// The player's one save record. Reads hand out copies; every write is stored at the end of its frame.
class SavingStorage {
 public:
  /// The whole record.
  struct TotalContainer {
    DateTime lastChange;
    std::vector<SaveContainer> saves;
  };

  static TotalContainer Data();
  /// The record as JSON.
  static std::string FormatedData();
  static std::optional<SaveContainer> TryGetValue(std::string_view containerId);
  static std::vector<SaveContainer> TryGetValues(const std::vector<SaveFilter>& filters);

  /// Adds the entry, or replaces the `info` of the one with its id, and with `updateFilters` its filters.
  static void Save(const SaveContainer& value, SavePriority priority = SavePriority::Important,
                   bool updateFilters = false);
  static void Save(const std::vector<SaveContainer>& values, SavePriority priority = SavePriority::Important,
                   bool updateFilters = false);
  static void Remove(std::string_view containerId);
  static void RemoveAll();
  /// Replaces the record, and stamps it with server time.
  static void SaveTotal(TotalContainer total, SavePriority priority);

  /// Merges the server's copy. When that is older and not forced, `onResend` gets the local record instead.
  static void TryResync(const std::string& info, const std::function<void(const std::string&)>& onResend,
                        bool force);
  static void RegisterListener(ISaveChangeListener* listener);
};

}  // namespace zv
