#pragma once

#include "engine/ui/text.hpp"
#include "platform/ads/ad_service.hpp"

// Components by which a scene shows advertisements without code.
namespace zv::AdsConnector {

/// Shows an advertisement after a number of calls.
class Counter : public Component {
 public:
  /// What counts as a call: every enabling, or only CallEvent.
  enum class ReactionTypes { WhenEnabled, Event };
  /// Whether reaching the limit shows the advertisement, or only ShowADSEvent does.
  enum class ShowingTypes { Immediately, Event };

  bool disabled = false;
  std::string Id;
  AdsTypes ADType = AdsTypes::Interstitial;
  ReactionTypes ReactionType = ReactionTypes::WhenEnabled;
  ShowingTypes ShowingType = ShowingTypes::Immediately;
  bool SaveCalls = false;        ///< The count is kept in the stored settings.
  std::string RemoteCallsCount;  ///< A remote setting that replaces `_callsNumber`.
  int _callsNumber = 0;          ///< Below 0 the counter is off.
  int _currentCalls = 0;
  Event<> LimitReached;
  Event<> ReturnableAction;  ///< The advertisement is over, or the count was reset.
  std::string TextFormat = "{0} Attempts Left!";
  std::vector<Ref<Text>> TextFields;

  int CallsNumber() const { return _callsNumber; }
  int CurrentCalls() const { return _currentCalls; }

  /// The advertisement comes with the call after the one that reached the limit.
  void CallEvent();
  /// False while the limit has not been reached.
  bool ShowADS();
  void ShowADSEvent();
  void ReturnableEvent() { ReturnableAction.Invoke(); }
  void Disable();
  void ResetCalls();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

  void SetCalls(int calls);
  void ShowLeft(int calls) const;
};

/// Shows or hides an advertisement on a scene event.
class Invoker : public Component {
 public:
  bool disabled = false;
  AdsTypes ADType = AdsTypes::Banner;
  Event<> ReturnableAction;  ///< The advertisement is over; for a banner, at once.

  void Invoke();
  void ReturnableEvent() { ReturnableAction.Invoke(); }
  void Hide() const;
  void Disable();
};

}  // namespace zv::AdsConnector
