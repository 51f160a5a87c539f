#pragma once

#include <map>

#include "backend/http/http_client.hpp"
#include "engine/scene/component.hpp"

namespace zv {

/// The older way to talk to a web script: it answers in blocks such as {Array:maps:a,b,c} and
/// {Dictionary:prices:x=1,y=2}.
class PHP_API : public Component {
 public:
  using Delegate = std::function<void(const std::string&)>;

  /// The test script on the host of the selected region.
  static std::string mainURL();
  static Routine PHPConnect(std::string url, Delegate onSuccess, Delegate onError);

  /// The items of the first block whose type contains `type` and whose key contains `key`.
  static std::vector<std::string> GetMatchFromPHP(std::string_view text, std::string_view key,
                                                  std::string_view type);

  /// Throws DataError when an item is no T.
  template <class T>
  static std::vector<T> GetListFromPHP(std::string_view text, std::string_view key) {
    std::vector<T> list;
    for (const std::string& item : GetMatchFromPHP(text, key, "Array")) list.push_back(FromValue<T>(item));
    return list;
  }

  /// Throws DataError when an item is no pair of K and V, or a key comes twice.
  template <class K, class V>
  static std::map<K, V> GetDictionaryFromPHP(std::string_view text, std::string_view key) {
    std::map<K, V> map;
    for (const std::string& item : GetMatchFromPHP(text, key, "Dictionary")) {
      const auto pair = Split(item, '=');
      if (pair.size() < 2 || !map.emplace(FromValue<K>(pair[0]), FromValue<V>(pair[1])).second) {
        throw DataError("Can't add " + item);
      }
    }
    return map;
  }
};

/// Asks for the player's record and logs the reply.
class TestScript : public Component {
 public:
  static void Send();
  static void Del(const ReplyText& text);
};

}  // namespace zv
