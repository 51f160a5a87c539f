#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zv {

/// Exchanges table text with the content-data service. It works in the background, and the answer
/// comes on the main thread.
class EditorNetworkMain {
 public:
  static constexpr const char* kSaverPath = "/server/content_data/saver";
  static constexpr const char* kGeterPath = "/server/content_data/geter";

  using Response = std::function<void(bool success, const std::string& text)>;

  /// A text cut into the pieces that are posted.
  struct SendingGroup {
    static constexpr std::size_t kChunkLength = 1000;  ///< In characters.

    SendingGroup(std::string key, std::string_view text);

    std::string id;
    std::vector<std::string> data;
  };

  /// Gets the text at `url`; a failure answers with its name. The key is not sent.
  static void SendRequest(const std::string& key, Response responseAction, const std::string& url);
  /// Posts `data` a chunk at a time, as the fields "key:0", "key:1" and so on.
  static void SendRequest(const std::string& key, const std::string& data, Response responseAction,
                          const std::string& url);
};

}  // namespace zv
