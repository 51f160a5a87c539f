#pragma once

#include <optional>

#include "engine/core/date_time.hpp"
#include "foundation/assets/section_item.hpp"
#include "foundation/ui/section_list.hpp"

namespace zv {

/// Where the player stands with one event. Saved as the value's name.
enum class EventState { NonAvailable, Available, Parsed, Shown };

/// A dated event: between its two dates on server time it grants its action once and is announced once.
struct InGameEvent : BaseItem {
  std::string _beginDate;  ///< "12/26/2026 5:45:35 PM", on server time; both ends count.
  std::string _endDate;
  std::string action;      ///< A grant action.
  std::string actionInfo;  ///< The catalogue item that the grant and the reward pop-up use.
  std::string displayPopUpName;

  /// Null when the text is no date.
  std::optional<DateTime> BeginDate() const { return DateTime::Parse(_beginDate); }
  std::optional<DateTime> EndDate() const { return DateTime::Parse(_endDate); }
  Duration TimeLeft() const;
  /// The key of its saved state: a change of either date makes it a new event.
  std::string CalculatedId() const;
  EventState State() const;
  /// What State reads at that moment of server time.
  EventState StateAt(DateTime now) const;
  void SetState(EventState state) const;
};

/// The data asset "InGameEventsStorage". A server copy replaces its events entirely.
class InGameEventsStorage : public SortedScriptable {
 public:
  /// The filter of every saved event state.
  static constexpr std::string_view kStateFilter = "InGameEventState";

  std::vector<InGameEvent> events;

  void CompareLocalAndRemoteData(const SortedScriptable& remote) override;
  void Sort() override { SortItems(events); }

  /// Null when the package has none.
  static InGameEventsStorage* Storage();
  static const std::vector<InGameEvent>& Events();
  /// Whether some event is in its window.
  static bool DataAvailable();
  /// Deletes the saved states of events that are no longer listed, or were dated anew.
  static void ClearNotUsed();
  static const InGameEvent* GetEvent(std::string_view id);
  /// Deletes the saved state of every listed event.
  static void Clear();
};

/// Grants and announces the events when the menu comes up.
class InGameEventsMain {
 public:
  /// Grants every event that is due and announces the first one not announced yet. Whether it announced one.
  static bool DisplayAvailableEvent();
  /// Throws DataError when the grant is malformed, and then changes nothing.
  static void ParseEventAction(const InGameEvent& event);
  static void DisplayEvent(const InGameEvent& event);
};

/// The list of the events that are on now, each with the time it has left.
class InGameEventsUIMain : public SectionFilterManager {
 public:
  Event<> onDisable;  ///< Nothing is on.

  void OnFirstRun() override;
  ListItems GetSectionItems(const std::string& sectionID) override;
};

/// One row of that list. Its button announces the event again.
class InGameEventUiBlock : public SectionBlock {
 public:
  Ref<Text> timer;
  std::shared_ptr<const InGameEvent> event;

  void GenerateUI(const ListItem& info) override;
  void DisplayEvent() const;

 private:
  void OnFrame() override;
};

}  // namespace zv
