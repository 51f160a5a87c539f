#pragma once

#include <map>

#include "engine/scene/component.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

/// Reads the server's copies of data assets.
class DBExtensions {
 public:
  /// The JSON of one asset in a reply of lines such as "MapsList:~{...}"; empty when there is none.
  static std::string ParseData(std::string_view reply, std::string_view storageId);
  /// Hands the registry the text as the server's copy of that type. False when it doesn't read as one.
  static bool TryRegisterStorageData(const std::string& text, const TypeInfo& type, bool isDirty);
};

/// The launch step that fetches the server's copies of data assets, keeps them for launches without
/// a connection, and registers them. An asset that was read before this step keeps its packaged form.
class ServerStorageLoader : public Component {
 public:
  /// Every asset text ever received, by storage id.
  struct CashedDataContainer {
    DateTime lastUpdate;
    std::map<std::string, std::string> data;
  };

  /// What the server is asked for.
  struct DataUpdateSettings {
    std::vector<std::string> targetIds;
    std::string lastDataUpdate;
  };

  void StartLoading(bool connectionReached);

  std::vector<std::string> storagesToLoad;  ///< Type names; the storage id is what follows the last dot.
  BoolEventGroup onLoadFinised;

 protected:
  void OnCreate() override;

 private:
  std::vector<std::string> StorageIds() const;
  void TakeReply(const std::optional<std::string>& reply);
};

}  // namespace zv
