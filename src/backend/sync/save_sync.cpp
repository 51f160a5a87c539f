/*
 * Fetches the account's record, hands it to SavingStorage to merge, and uploads the local record
 * after changes. The flag in SyncActivation gates every upload: a launch fetch sets it when the
 * server refuses, which is taken as a new user, or sends a readable record, and
 * CheckAndResolveSaveConflicts clears it while the account's copy is unknown. While it is set,
 * SavesChanged keeps the newest record in one of two slots, and OnLateFrame sends an important one
 * at once and an ordinary one after a delay.
 */
#include "backend/sync/save_sync.hpp"

#include "backend/http/http_client.hpp"
#include "backend/remote_settings/remote_settings.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {

ZV_DESCRIBE(SyncSaves, Component) {
  ZV_FIELDS(syncEnabled, onSyncFinished);
  // Activate has two overloads; the bool argument in the lambda picks the launch step.
  type.Operation("Activate",
                 [](SyncSaves& sync, bool connectionReached) { sync.Activate(connectionReached); });
}

namespace {

constexpr float kDefaultDelay = 5;
constexpr int kAfterEveryoneElse = 10'000;

/// Outlives a restart of the launch.
struct SyncActivation {
  bool activated = false;
};

/// The record in a reply; null when there is none that can be read.
std::optional<std::string> RecordIn(const std::string& reply) {
  const std::string text = WithoutMark(reply);
  // Any JSON object reads as an empty record, but only a stored one has a date.
  const auto record = JsonManager::FromJson<SavingStorage::TotalContainer>(text);
  // The text "{}" reads as a record but has no lastChange, so it gives null. What is returned is
  // the text without its mark, since TryResync takes text.
  return record && ParseJson(text).Find("lastChange") ? std::optional(text) : std::nullopt;
}

void OfferToRestore(const std::string& record, const std::function<void()>& onFinished) {
  // Both answers lead to onFinished. Yes first resyncs from the server's record, with a callback
  // that does nothing, so this step sends no local record back.
  const auto restore = [record, onFinished] {
    SavingStorage::TryResync(
        record, [](const std::string&) {}, true);
    if (onFinished) onFinished();
  };
  MessageManager::GenerateMessage("Warning", "You have saved account, do you want to restore?",
                                  {{"Yes", restore, true}, {"No", onFinished, true}}, nullptr, 0,
                                  "ErrorPopUp");
}

}  // namespace

SyncSaves* SyncSaves::Instance() {
  return FindInstance<SyncSaves>();
}

bool SyncSaves::Activated() {
  return state<SyncActivation>().activated;
}

int SyncSaves::Order() const {
  return kAfterEveryoneElse;
}

void SyncSaves::OnCreate() {
  KeepAcrossScenes::Activate(object);
}

void SyncSaves::Activate(bool connectionReached) {
  if (!connectionReached) return onSyncFinished.Invoke(false);
  Activate(Bind(this, [this](bool result) { onSyncFinished.Invoke(result); }));
}

void SyncSaves::Activate(std::function<void(bool)> result) {
  SyncSaves* sync = Instance();
  // With syncing off or no component there is nothing to wait for, so the caller gets true
  // although nothing was fetched and the flag stays as it was.
  if (!sync || !sync->syncEnabled) return result(true);
  sync->RegisterListener();
  hnet_Main::Send(RequestTypes::GetUserInfo, Bind(sync, [sync, result](const ReplyText& reply) {
                    result(sync->TakeServerCopy(reply));
                  }));
}

bool SyncSaves::TakeServerCopy(const ReplyText& reply) {
  const bool newUser = reply && IsRefusal(*reply);
  const auto record = reply && !newUser ? RecordIn(*reply) : std::nullopt;
  // Set before the branches below, because both may hand a record to SavesChanged, which drops it
  // while the flag is false. A null reply or an unreadable record clears the flag, and the caller
  // gets false.
  state<SyncActivation>().activated = newUser || record;
  if (newUser) {
    StatesBasedActionManager::SetIsNewUser(true);
    SavesChanged(SavingStorage::FormatedData(), SavePriority::Important);
  } else if (record) {
    Debugger::Log("[SyncSaves] Activate TryResync start");
    const auto resend = [this](const std::string& local) {
      Debugger::Log("[SyncSaves] Activate TryResync result: " + local);
      SavesChanged(local, SavePriority::Important);
    };
    SavingStorage::TryResync(*record, resend, false);
  }
  return Activated();
}

void SyncSaves::CheckAndResolveSaveConflicts(std::function<void()> onFinished) {
  Debugger::Log("[CheckAndResolveSaveConflicts] Start");
  // From now on uploads go out under the account, whose own copy on the server they would overwrite. So
  // none goes until that copy has been seen: here, or by the fetch of the launch that restoring restarts.
  const bool wasActive = std::exchange(state<SyncActivation>().activated, false);
  hnet_Main::Send(RequestTypes::GetUserInfo, [onFinished, wasActive](const ReplyText& reply) {
    Debugger::Log("[CheckAndResolveSaveConflicts] Response: " + reply.value_or(""));
    // Without a reply it isn't known whether the account has a copy, so the flag stays false and
    // uploads remain off.
    if (!reply) return;
    if (IsRefusal(*reply)) {
      // Uploads resume only if they were on before the check; otherwise no launch fetch had
      // succeeded yet.
      if (wasActive) Reactivate();
      return;
    }
    if (const auto record = RecordIn(*reply)) OfferToRestore(*record, onFinished);
  });
}

void SyncSaves::Reactivate() {
  // The flag comes first, or SavesChanged would drop the record.
  state<SyncActivation>().activated = true;
  if (SyncSaves* sync = Instance())
    sync->SavesChanged(SavingStorage::FormatedData(), SavePriority::Important);
}

void SyncSaves::SavesChanged(const std::string& info, SavePriority priority) {
  if (!Activated()) return;
  // Once an important record waits, an ordinary one that follows takes its place in the important
  // slot. If A comes as important and then B as ordinary before the next late frame, only B is
  // sent, and without the delay. Each upload carries the whole record, so A isn't needed. Clearing
  // the other slot keeps an older record from going out after a newer one.
  if (priority == SavePriority::Important || syncInfoImportant_) {
    syncInfoImportant_ = info;
    syncInfo_.reset();
  } else {
    syncInfo_ = info;
  }
}

void SyncSaves::OnLateFrame() {
  if (!Activated()) return;
  if (syncInfoImportant_) TrySend(*std::exchange(syncInfoImportant_, std::nullopt));
  if (!syncInfo_) return;
  // The timer runs only while an ordinary record waits, and a newer record doesn't restart it, so
  // steady changes can't put off the upload for ever. With the default of 5, the first frame that
  // takes it past 5 sends.
  syncTimer_ += DeltaTime();
  if (syncTimer_ <= BatchingDelay()) return;
  TrySend(*std::exchange(syncInfo_, std::nullopt));
  syncTimer_ = 0;
}

float SyncSaves::BatchingDelay() {
  constexpr std::string_view kKey = "networking_SyncDelta";
  // The remote value is looked up until a positive one is found, and then kept. A missing, zero or
  // negative value gives the default.
  if (syndDelta_ <= 0 && rms_Main::Exist(kKey)) syndDelta_ = rms_Main::GetFloat(kKey);
  return syndDelta_ > 0 ? syndDelta_ : kDefaultDelay;
}

void SyncSaves::TrySend(const std::string& record) {
  const auto onReply = [](const ReplyText& reply) {
    if (reply && WithoutMark(*reply) == "ok") ges_Main::Call("UserInfoSended");
  };
  hnet_Main::Send(RequestTypes::SendUserInfo, onReply, record);
}

}  // namespace zv
