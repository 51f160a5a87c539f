/*
 * Two components that show ads from a scene: Counter after a number of calls, Invoker at once.
 * Both go through ShowThen, which applies the No Ads rule and runs ReturnableEvent when the game
 * may go on. Counter advances on being enabled or through CallEvent, and ShowADS sets it back to
 * 0. A negative number of calls turns this counting off.
 */
#include "economy/ads/ad_triggers.hpp"

#include "backend/remote_settings/remote_settings.hpp"
#include "economy/ads/ad_connector.hpp"
#include "economy/ads/ads_main.hpp"
#include "engine/core/describe.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/log/debugger.hpp"

namespace zv::AdsConnector {
namespace {

std::string StoredKey(const Counter& counter) {
  return "AdsCounter_" + counter.Id;
}

/// False for a kind that doesn't exist. An owner of No Ads gets only the rewarded advertisements that they
/// ask for; for the others the scene goes on at once.
bool ShowThen(AdsTypes type, CloseAction goOn) {
  switch (type) {
    case AdsTypes::Banner:
      if (!AdsMain::InterstitialDisabled()) Main::Show(type);
      // A banner has no closing to wait for, so the scene goes on at once, whether or not one was
      // shown.
      goOn();
      return true;
    case AdsTypes::Interstitial:
      if (AdsMain::InterstitialDisabled()) {
        goOn();
        return true;
      }
      [[fallthrough]];
    case AdsTypes::Rewarded: Main::Show(type, std::move(goOn)); return true;
  }
  // Here `goOn` has not been run; the callers log an error.
  return false;
}

}  // namespace

void Counter::OnCreate() {
  Main::AddCounter(this);
  // Read before the first enabling counts, which would otherwise overwrite the stored count with 1.
  if (SaveCalls) _currentCalls = StoredSettings::GetInt(StoredKey(*this), _currentCalls);
}

void Counter::OnEnable() {
  if (disabled || ReactionType != ReactionTypes::WhenEnabled || _callsNumber < 0) return;
  // With a limit of 3, the third enabling brings the count to 3, invokes LimitReached and, for
  // Immediately, shows the ad. Otherwise the count stays at the limit or above until ShowADS or
  // ResetCalls, and each further enabling invokes LimitReached again.
  SetCalls(_currentCalls + 1);
  ShowLeft(_callsNumber - _currentCalls);
  if (_currentCalls < _callsNumber) return;
  LimitReached.Invoke();
  if (ShowingType == ShowingTypes::Immediately) ShowADS();
}

void Counter::OnStart() {
  if (!RemoteCallsCount.empty()) _callsNumber = rms_Main::GetInt(RemoteCallsCount);
  ShowLeft(_callsNumber);
}

void Counter::OnDestroy() {
  Main::RemoveCounter(this);
}

void Counter::CallEvent() {
  if (disabled || _callsNumber < 0) return;
  // Unlike in OnEnable, the call that reaches the limit shows no ad itself. With a limit of 3, the
  // third call invokes LimitReached, and the fourth shows the ad if the type is Immediately.
  if (_currentCalls >= _callsNumber) {
    if (ShowingType == ShowingTypes::Immediately) ShowADS();
    return;
  }
  const bool reachesLimit = _currentCalls + 1 == _callsNumber;
  if (reachesLimit) LimitReached.Invoke();
  SetCalls(_currentCalls + 1);
  if (!reachesLimit) ShowLeft(_callsNumber - _currentCalls);
}

bool Counter::ShowADS() {
  // False means only that the limit isn't reached. An unknown kind gives true but keeps the count.
  if (_currentCalls < _callsNumber) return false;
  Debugger::Log("ShowADS!!!");
  if (!ShowThen(ADType, Bind(this, [this] { ReturnableEvent(); }))) {
    Debugger::Error("<AdsConnector.Api.Counter> [ShowADS] Can't find case for ads type: " + NameOf(ADType));
    return true;
  }
  // The count restarts when the ad is asked for, not when it closes. For a banner, or an
  // interstitial skipped under No Ads, ReturnableEvent has already been called by now.
  SetCalls(0);
  ShowLeft(_callsNumber);
  return true;
}

void Counter::ShowADSEvent() {
  // Written to the field directly, so this forced count is never stored. It lets ShowADS pass its
  // limit check.
  _currentCalls = _callsNumber;
  ShowADS();
}

void Counter::Disable() {
  disabled = true;
  for (const auto& field : TextFields) {
    if (field) field->object->SetActive(false);
  }
}

void Counter::ResetCalls() {
  SetCalls(0);
  ShowLeft(_callsNumber);
  // No ad is shown here, but the scene goes on as it does after one.
  ReturnableEvent();
}

void Counter::SetCalls(int calls) {
  _currentCalls = calls;
  if (SaveCalls) StoredSettings::SetInt(StoredKey(*this), calls);
}

void Counter::ShowLeft(int calls) const {
  for (const auto& field : TextFields) {
    if (field) field->text = FormatComposite(TextFormat, {calls});
  }
}

void Invoker::Invoke() {
  // A disabled invoker stops at the first test: it shows nothing, doesn't run ReturnableEvent and
  // logs no error.
  if (disabled || ShowThen(ADType, Bind(this, [this] { ReturnableEvent(); }))) return;
  Debugger::Error("<AdsConnector.Api.Invoker> [Invoke] Can't find case for ads type: " + NameOf(ADType));
}

void Invoker::Hide() const {
  if (ADType == AdsTypes::Banner) return Main::Hide(ADType);
  Debugger::Log("<AdsConnector.Api.Invoker> [Hide] Not supported for this ad type: " + NameOf(ADType));
}

void Invoker::Disable() {
  disabled = true;
  // Takes down a banner; for the other kinds it only writes a log line.
  Hide();
}

}  // namespace zv::AdsConnector

namespace zv {

ZV_ENUM(AdsConnector::Counter::ReactionTypes, WhenEnabled, Event);
ZV_ENUM(AdsConnector::Counter::ShowingTypes, Immediately, Event);

ZV_DESCRIBE(AdsConnector::Counter, Component) {
  ZV_FIELDS(disabled, Id, ADType, ReactionType, ShowingType, SaveCalls, RemoteCallsCount, _callsNumber,
            _currentCalls, LimitReached, ReturnableAction, TextFormat, TextFields);
  ZV_OPERATIONS(CallEvent, ShowADSEvent, ShowADS, ReturnableEvent, Disable, ResetCalls);
  ZV_PROPERTIES(CallsNumber, CurrentCalls);
}

ZV_DESCRIBE(AdsConnector::Invoker, Component) {
  ZV_FIELDS(disabled, ADType, ReturnableAction);
  ZV_OPERATIONS(Invoke, ReturnableEvent, Hide, Disable);
}

}  // namespace zv
