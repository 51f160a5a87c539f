#pragma once

#include <string>
#include <string_view>

namespace zv {

/// Integers, floats and texts by key, kept on the device in `settings.db`. Main thread only.
/// A key holds one kind of value; reading it as another kind gives the fallback.
class StoredSettings {
 public:
  /// Takes the data folder and reads the file; first use does the same.
  /// Throws FolderInUse when another game has the folder.
  static void Open();

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string value);
  static void DeleteKey(std::string_view key);

  /// At the end of this frame, every change so far reaches the device in one commit.
  /// Changes that nobody flushes go with the next flush, or when the App ends.
  static void Flush();
};

}  // namespace zv
