/*
 * Implements two sources for the remote settings and the choice between them. One keeps a map that
 * starts with the asset's defaults and is replaced by the server's JSON reply; the other passes
 * reads on to the RemoteConfig service. Both follow the same cycle: Init prepares and asks for
 * data, the answer arrives in a callback, and a new answer ends in rms_Main::LoadHandler.
 */
#include "backend/remote_settings/settings_storages.hpp"

#include <fmt/format.h>

#include "backend/http/http_client.hpp"
#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"
#include "platform/remote_config/remote_config.hpp"

// The getters write to the engine's log: Debugger reads a remote setting for every line of its own.
namespace zv {

/// The asset's defaults, replaced by what the game's own server says.
class rms_SelfStorage final : public rms_Storage {
 public:
  /// The server's reply.
  struct RemoteData {
    // Null leaves the stored values as they are.
    std::optional<std::map<std::string, std::string>> GlobalArray;
  };

  explicit rms_SelfStorage(const rms_Parameters& parameters) { LoadDefaults(parameters); }

  void Init(bool connectionReached) override {
    LoadDefaults(rms_Main::ParametersAsset());
    // The defaults are back, so even a reply equal to the last one must be applied again; the old
    // text would make ResponseData skip it.
    lastLoadedString_.clear();
    Log::Info("<rms_SelfStorage> [Init] Local Data Loaded");
    // Without a connection the load still ends through LoadHandler, with the defaults in place.
    if (!connectionReached) return ResponseData(std::nullopt);
    RequestData();
  }

  void RequestData() override {
    Debugger::Log("<rms_SelfStorage> [RequestData]");
    // The callback alone keeps the token alive once this method returns, so pending_ expires when
    // the callback is destroyed, answered or not. Until then a second call, even one from Init,
    // sends nothing and relies on the reply under way.
    if (!pending_.expired()) return;
    const auto token = std::make_shared<bool>();
    pending_ = token;
    hnet_Main::Send(RequestTypes::GetSettings,
                    Bind(this, [this, token](const ReplyText& text) { ResponseData(text); }));
  }

  bool Exist(std::string_view key) override { return storage_.contains(key); }

  bool GetBool(std::string_view key) override {
    // An empty store gives false with no log line, unlike the other getters.
    return !storage_.empty() && Get(key, "GetBool", ParseBool, LogLevel::error, LogLevel::warning);
  }
  int GetInt(std::string_view key) override {
    return Get(key, "GetInt", ParseInt, LogLevel::error, LogLevel::warning);
  }
  float GetFloat(std::string_view key) override {
    return Get(key, "GetFloat", ParseFloat, LogLevel::warning, LogLevel::error);
  }

  std::string GetString(std::string_view key) override {
    const Setting* setting = Find(key, "GetString", LogLevel::warning);
    if (!setting) return {};
    if (const auto* text = std::get_if<std::string>(setting)) return *text;
    Log::Error(fmt::format("<rms_SelfStorage> [GetString] Value of Key {} is not string.", key));
    return {};
  }

 private:
  /// A text until a typed getter first reads it; that type from then on.
  using Setting = std::variant<std::string, bool, int, float>;

  void LoadDefaults(const rms_Parameters& parameters) {
    storage_.clear();
    // The first of two equal keys wins, because emplace doesn't overwrite.
    for (const auto& parameter : parameters.Parameters) storage_.emplace(parameter.Key, parameter.Value);
  }

  void ResponseData(const ReplyText& text) {
    Debugger::Log("<rms_SelfStorage> [ResponseData] Data: " + text.value_or(""));
    if (!text || text->empty()) {
      Debugger::Error("<rms_SelfStorage> [ResponseData] Response is null");
    } else if (std::exchange(lastLoadedString_, *text) == *text) {
      return;
    } else {
      Apply(WithoutMark(*text));
    }
    rms_Main::LoadHandler(true);
  }

  void Apply(const std::string& json) {
    const auto data = JsonManager::FromJson<RemoteData>(json);
    if (!data || !data->GlobalArray) return;
    // The reply replaces the whole map, so a default that it doesn't name is gone until the next
    // Init.
    storage_ = {data->GlobalArray->begin(), data->GlobalArray->end()};
    if (Exist("settings_TargetFrameRate")) app().targetFrameRate = GetInt("settings_TargetFrameRate");
  }

  Setting* Find(std::string_view key, const char* getter, LogLevel ifMissing) {
    if (const auto found = storage_.find(key); found != storage_.end()) return &found->second;
    Log::Write(ifMissing, fmt::format("<rms_SelfStorage> [{}] Key {} doesn't exist.", getter, key));
    return nullptr;
  }

  // The first typed read converts the text in place. After GetInt has turned "12" into the int 12,
  // GetInt reads it directly, while GetFloat finds another type and returns 0, so a key needs the
  // same getter throughout. A text that can't be parsed stays a text and is tried and logged again
  // at the next read.
  template <class T>
  T Get(std::string_view key, const char* getter, std::optional<T> (*parse)(std::string_view),
        LogLevel ifMissing, LogLevel ifUnreadable) {
    Setting* setting = Find(key, getter, ifMissing);
    // For a null pointer get_if gives null, so a missing key passes through to the T{} at the end.
    if (const auto* text = std::get_if<std::string>(setting)) {
      if (const auto parsed = parse(*text)) return setting->emplace<T>(*parsed);
      Log::Write(ifUnreadable, fmt::format("<rms_SelfStorage> [{}] Key {} parsing failed.", getter, key));
    }
    const T* value = std::get_if<T>(setting);
    return value ? *value : T{};
  }

  std::map<std::string, Setting, std::less<>> storage_;
  std::string lastLoadedString_;
  std::weak_ptr<bool> pending_;  ///< Lives as long as the callback of the last request.
};

ZV_DESCRIBE(rms_SelfStorage::RemoteData) {
  ZV_FIELDS(GlobalArray);
}

/// The platform's remote configuration.
class rms_EngineStorage final : public rms_Storage {
 public:
  void Init(bool /*connectionReached*/) override {
    auto& config = service<RemoteConfig>();
    // Disconnecting first keeps a repeated Init from handling an event twice, and both handlers
    // are in place before the refresh starts.
    config.completed.Disconnect(this);
    config.completed.Connect(this, [](bool updatedFromServer, bool settingsChanged, int responseCode) {
      Log::Info(fmt::format("<rms_EngineStorage> [Completed] From server: {} Changed: {} Response: {}",
                            updatedFromServer, settingsChanged, responseCode));
      rms_Main::LoadHandler(updatedFromServer);
    });
    config.updated.Disconnect(this);
    config.updated.Connect(this, [] { Log::Info("<rms_EngineStorage> [Updated]"); });
    RequestData();
  }

  void RequestData() override { service<RemoteConfig>().Refresh(); }

  bool Exist(std::string_view key) override {
    const bool exists = Find(key) != nullptr;
    Log::Info(fmt::format("<rms_EngineStorage> [Exist] Key {}: {}", key, exists));
    return exists;
  }
  bool GetBool(std::string_view key) override { return Get<bool>(key, "GetBool"); }
  int GetInt(std::string_view key) override { return Get<int>(key, "GetInt"); }
  float GetFloat(std::string_view key) override { return Get<float>(key, "GetFloat"); }
  std::string GetString(std::string_view key) override { return Get<std::string>(key, "GetString"); }

 private:
  static const Value* Find(std::string_view key) {
    const auto* config = FindService<RemoteConfig>();
    // Without the service a key counts as missing.
    return config ? config->Find(key) : nullptr;
  }

  template <class T>
  static T Get(std::string_view key, const char* getter) {
    try {
      if (const Value* value = Find(key)) return FromValue<T>(*value);
      Log::Error(fmt::format("<rms_EngineStorage> [{}] Key {} doesn't exist.", getter, key));
    } catch (const DataError&) {
      Log::Error(fmt::format("<rms_EngineStorage> [{}] Key {} parsing failed.", getter, key));
    }
    return {};
  }
};

std::unique_ptr<rms_Storage> rms_Storage::Make(const rms_Parameters& parameters) {
  if (parameters.Storage == rms_Parameters::Storages::EngineStorage)
    return std::make_unique<rms_EngineStorage>();
  if (parameters.Storage == rms_Parameters::Storages::LocalStorage) {
    Log::Error("<rms_Main> LocalStorage has no storage class; SelfStorage stands in");
  }
  // The constructor fills in the defaults at once, so reads find them even before Init.
  return std::make_unique<rms_SelfStorage>(parameters);
}

}  // namespace zv
