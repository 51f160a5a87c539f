#pragma once

#include <filesystem>
#include <map>
#include <mutex>

#include "server/http_listener.hpp"

namespace zv {

/// Keeps the table texts of the authoring tools, under "tables" in the data folder.
class TableStore {
 public:
  explicit TableStore(const std::filesystem::path& dataDir) : folder_(dataDir / "tables") {}

  /// Takes a form whose one field is "key:number". Chunk 0 begins the table anew; the others follow in order.
  HttpAnswer TakeChunk(const HttpCall& call);
  /// The table of that key, or with an empty key the one that was posted last.
  HttpAnswer Table(std::string key) const;

 private:
  std::filesystem::path FileOf(const std::string& key) const { return folder_ / (key + ".txt"); }
  bool HasRoomFor(const std::string& key) const;

  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::map<std::string, int> nextChunk_;
};

}  // namespace zv
