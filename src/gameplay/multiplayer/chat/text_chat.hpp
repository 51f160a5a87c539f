#pragma once

#include "gameplay/multiplayer/record/room_record.hpp"

namespace zv {

/// The room's text chat. Its whole history is one package of the room's shared record.
class ChatingManager : public Component, public IRoomUpdateListener {
 public:
  /// The id of the history's package in the room's record.
  static constexpr const char* kPackage = "MessagesStorage";
  // Hub keys.
  static constexpr const char* kListChanged = "UpdateChatMessageList";
  static constexpr const char* kNewMessage = "GetChatMessage";  ///< With the sender's name and the text.
  /// The most characters that the chat's input takes in a line, and so the most taken from another player.
  static constexpr int kMostMessageCharacters = 160;

  /// One line of the chat.
  struct Message {
    int messageId = 0;  ///< Random, and unique within the history.
    UserInfo sender;
    std::string content;
  };
  /// The history, oldest first.
  struct MessagesStorage {
    std::vector<Message> messages;
  };

  std::vector<RoomType> controlledRoomTypes{RoomType::race, RoomType::standardMP, RoomType::offline};

  static ChatingManager* Instance();
  static const MessagesStorage& Data();
  /// Whether this type of room has a chat.
  static bool Available();
  /// The player's switch, kept on the device. While off, the history is followed but not shown.
  static bool Activated();
  static void Activated(bool on);
  static void SendMessage(const std::string& text, const UserInfo& sender);
  /// The history that a member's package leaves in the record: the known one, followed by the messages of
  /// that member's own that are new, under its name in the room, as long as the input allows, without the
  /// control characters that it refuses, a few at a time, and no faster than anybody types. Older ones
  /// can't be dropped or changed by anyone; when the history grows too long to travel, the oldest lines of
  /// whoever holds the most of it go. Null when the package is malformed.
  /// What becomes of new lines in others' names: a warning, as for a package; or, within the master's
  /// whole record, which honestly holds them, nothing.
  enum class Others { forged, leftOut };
  static std::optional<std::string> AppendOwn(std::string_view known, std::string_view received,
                                              const UserInfo& publisher, Others others = Others::forged);

  /// Puts each line of the history in a record that this game takes as it comes, its first, under the name
  /// that the room gives its sender. A sender that the room doesn't know keeps its name, on one line and no
  /// longer than a nick may be.
  static void TakeRoomNames(RoomUpdatesController::Info& record);

  std::vector<RoomType> ControlledTypes() const override { return controlledRoomTypes; }
  void RoomInfoUpdated(const RoomUpdatesController::Info& info, bool firstInitialization) override;

 private:
  void OnStart() override;

  MessagesStorage data_;
  std::string lastPackage_;
};

}  // namespace zv
