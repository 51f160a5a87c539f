#pragma once

#include "engine/scene/component.hpp"
#include "foundation/events/event_blocks.hpp"
#include "foundation/save/saving_storage.hpp"

namespace zv {

/// Mirrors the save record to the server: fetched and merged at launch, uploaded whole after changes.
class SyncSaves : public Component, public ISaveChangeListener {
 public:
  static SyncSaves* Instance();
  /// Whether the launch fetch was answered. Nothing is uploaded before.
  static bool Activated();

  /// The launch step.
  void Activate(bool connectionReached);
  /// The launch fetch.
  static void Activate(std::function<void(bool)> result);
  /// After a sign-in: offers to restore the account's copy. Without one, `onFinished` is not called, and
  /// this device's record becomes the account's. Until then nothing is uploaded.
  static void CheckAndResolveSaveConflicts(std::function<void()> onFinished);

  void SavesChanged(const std::string& info, SavePriority priority) override;

  int Order() const override;

  bool syncEnabled = true;
  BoolEventGroup onSyncFinished;

 protected:
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  /// The account has no copy on the server: this device's record goes up as its own.
  static void Reactivate();
  bool TakeServerCopy(const std::optional<std::string>& reply);
  float BatchingDelay();
  static void TrySend(const std::string& record);

  // The newest record waits in at most one of these.
  std::optional<std::string> syncInfo_;
  std::optional<std::string> syncInfoImportant_;
  float syndDelta_ = 0;
  float syncTimer_ = 0;
};

}  // namespace zv
