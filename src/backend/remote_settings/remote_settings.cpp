/*
 * Gives static access to the remote settings and forwards reads to one storage object, made at
 * first use. Init resets the storage and starts a load, the storage reports back through
 * LoadHandler, and LoadHandler tells the subscribers. The run-wide state also holds the countdown
 * that the frame code lowers between requests.
 */
#include "backend/remote_settings/remote_settings.hpp"

#include "backend/remote_settings/settings_storages.hpp"
#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {

ZV_ENUM(rms_Parameters::Storages, LocalStorage, EngineStorage, SelfStorage);

ZV_DESCRIBE(rms_Parameters::ParametersClass) {
  ZV_FIELDS(Key, Value);
}

ZV_DESCRIBE(rms_Parameters) {
  ZV_FIELDS(Storage, DataUpdateTimer, Parameters);
}

namespace {

// The countdown set when a load ends while nobody is subscribed to LoadComplete.
constexpr float kSecondsAfterLoad = 5;

/// What the facade keeps for the whole run.
struct RemoteSettings {
  rms_Main instance;
  bool loaded = false;
  float updateTimer = 900;
  std::unique_ptr<rms_Storage> storage;
  std::shared_ptr<const rms_Parameters> parameters = std::make_shared<rms_Parameters>();
};

rms_Storage& StorageObject() {
  auto& storage = state<RemoteSettings>().storage;
  // The kind is chosen once; parameters loaded later don't change it.
  if (!storage) storage = rms_Storage::Make(rms_Main::ParametersAsset());
  return *storage;
}

}  // namespace

bool rms_Main::Exist(std::string_view key) {
  return StorageObject().Exist(key);
}

bool rms_Main::GetBool(std::string_view key) {
  return StorageObject().GetBool(key);
}

int rms_Main::GetInt(std::string_view key) {
  return StorageObject().GetInt(key);
}

float rms_Main::GetFloat(std::string_view key) {
  return StorageObject().GetFloat(key);
}

std::string rms_Main::GetString(std::string_view key) {
  return StorageObject().GetString(key);
}

void rms_Main::Init(bool connectionReached) {
  // This drops the subscribers of LoadComplete, so they must connect again after Init.
  Instance() = {};
  StorageObject().Init(connectionReached);
  UpdateTimer() = ParametersAsset().DataUpdateTimer;
  Debugger::Log("<rms_Main> [Init] Done");
}

void rms_Main::RequestData() {
  UpdateTimer() = ParametersAsset().DataUpdateTimer;
  StorageObject().RequestData();
}

void rms_Main::LoadHandler(bool status) {
  // Set whatever the status, so whoever waits for Loaded can go on without the server's values.
  state<RemoteSettings>().loaded = true;
  if (Instance().LoadComplete.Empty()) {
    UpdateTimer() = kSecondsAfterLoad;
    return Debugger::Log("<rms_Main> [LoadHandler] Handler is null");
  }
  UpdateTimer() = ParametersAsset().DataUpdateTimer;
  Instance().LoadComplete.Emit({status});
}

bool rms_Main::Loaded() {
  return state<RemoteSettings>().loaded;
}

float& rms_Main::UpdateTimer() {
  return state<RemoteSettings>().updateTimer;
}

const rms_Parameters& rms_Main::ParametersAsset() {
  auto& parameters = state<RemoteSettings>().parameters;
  // The last asset found stays in use when a later load gives nothing. Holding it here keeps the
  // returned reference valid until a call swaps in another.
  if (auto loaded = Resources::Load<rms_Parameters>("RemoteSettings/ParametersAsset"))
    parameters = std::move(loaded);
  return *parameters;
}

rms_Main& rms_Main::Instance() {
  return state<RemoteSettings>().instance;
}

}  // namespace zv
