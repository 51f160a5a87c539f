#include "gameplay/multiplayer/chat/text_chat.hpp"

#include <limits>

#include <fmt/format.h>

#include "engine/core/describe.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/multiplayer/record/received_json.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"

namespace zv {

ZV_DESCRIBE(ChatingManager::Message) {
  ZV_FIELDS(messageId, sender, content);
}

ZV_DESCRIBE(ChatingManager::MessagesStorage) {
  ZV_FIELDS(messages);
}

ZV_DESCRIBE(ChatingManager, Component) {
  ZV_FIELDS(controlledRoomTypes);
}

namespace {

constexpr const char* kSwitchKey = "ChatActivationState";
/// The history travels whole, and the relay drops a client whose call is too large.
constexpr std::size_t kMostHistoryBytes = 32 * 1024;
/// The most new lines taken from one package; its other new lines are dropped.
constexpr int kMostNewMessages = 5;

bool Holds(const ChatingManager::MessagesStorage& history, int id) {
  return std::ranges::count(history.messages, id, &ChatingManager::Message::messageId) > 0;
}

/// Its JSON, without the older half of the messages as long as that is too long.
std::string Written(ChatingManager::MessagesStorage& history) {
  auto& messages = history.messages;
  std::string json = JsonManager::ToJson(history);
  // Half goes at once, since a history of the same length as the last is not taken over.
  while (json.size() > kMostHistoryBytes && messages.size() > 1) {
    messages.erase(messages.begin(), messages.begin() + std::ssize(messages) / 2);
    json = JsonManager::ToJson(history);
  }
  return json;
}

}  // namespace

ChatingManager* ChatingManager::Instance() {
  return FindInstance<ChatingManager>();
}

const ChatingManager::MessagesStorage& ChatingManager::Data() {
  return Ref<ChatingManager>(Instance())->data_;
}

bool ChatingManager::Available() {
  return Instance() && MultiplierMainManager::CurrentModeIsOneOf(Instance()->controlledRoomTypes);
}

bool ChatingManager::Activated() {
  return StoredSettings::GetInt(kSwitchKey, 1) == 1;
}

void ChatingManager::Activated(bool on) {
  StoredSettings::SetInt(kSwitchKey, on ? 1 : 0);
  StoredSettings::Flush();
}

void ChatingManager::OnStart() {
  RoomUpdatesController::RegisterListener(this);
}

void ChatingManager::SendMessage(const std::string& text, const UserInfo& sender) {
  MessagesStorage history = Data();
  int id = 0;
  do {
    id = app().Rng().Range(0, std::numeric_limits<int>::max());
  } while (Holds(history, id));

  history.messages.push_back({id, sender, text});
  RoomUpdatesController::UpdatePackage({kPackage, Written(history)}, Instance());
}

std::optional<std::string> ChatingManager::AppendOwn(std::string_view known, std::string_view received,
                                                     const UserInfo& publisher, Others others) {
  const auto update = ReadReceived<MessagesStorage>(kPackage, received);
  if (!update) return std::nullopt;
  // A history that came malformed from the master is as good as none.
  auto history = known.empty() ? MessagesStorage()
                               : ReadReceived<MessagesStorage>(kPackage, known).value_or(MessagesStorage());
  int forged = 0;
  int unprintable = 0;
  int tooLong = 0;
  int taken = 0;
  int beyond = 0;
  for (Message message : update->messages) {
    if (Holds(history, message.messageId)) continue;
    const std::u32string characters = DecodeUtf8(message.content);
    if (message.sender.id != publisher.id) {
      ++forged;
    } else if (std::ranges::any_of(characters, [](char32_t character) { return character < ' '; })) {
      // The input takes none of them, and a line break would start what reads as another's line.
      ++unprintable;
    } else if (std::ssize(characters) > kMostMessageCharacters) {
      ++tooLong;
    } else if (taken < kMostNewMessages) {
      // Under the name that the room knows, whatever the package says.
      message.sender.name = publisher.name;
      history.messages.push_back(std::move(message));
      ++taken;
    } else {
      ++beyond;
    }
  }
  // An honest history holds every player's lines, also those that this game missed, so this is no proof
  // of a forgery: the lines wait for their own writers.
  if (forged > 0 && others == Others::forged) {
    Debugger::Log(fmt::format(
        "<ChatingManager> Left out {} new messages of others that came in the history of player {}", forged,
        publisher.id));
  }
  if (unprintable > 0) {
    Debugger::Warning(fmt::format(
        "<ChatingManager> Ignored {} new messages of player {} with line breaks or other control characters",
        unprintable, publisher.id));
  }
  if (tooLong > 0) {
    Debugger::Warning(
        fmt::format("<ChatingManager> Ignored {} new messages of player {} longer than {} characters",
                    tooLong, publisher.id, kMostMessageCharacters));
  }
  if (beyond > 0) {
    Debugger::Warning(
        fmt::format("<ChatingManager> Ignored {} new messages of player {} beyond the {} taken at once",
                    beyond, publisher.id, kMostNewMessages));
  }
  return Written(history);
}

void ChatingManager::RoomInfoUpdated(const RoomUpdatesController::Info& info, bool firstInitialization) {
  const auto* package = info.Find(kPackage);
  if (!package || package->value == lastPackage_) return;
  lastPackage_ = package->value;
  auto received = ReadReceived<MessagesStorage>(kPackage, lastPackage_);
  if (!received || received->messages.size() == data_.messages.size()) return;

  std::vector<Message> fresh = received->messages;
  std::erase_if(fresh, [&](const Message& message) { return Holds(data_, message.messageId); });
  data_ = std::move(*received);
  if (!Available() || !Activated()) return;
  ges_Main::Call(kListChanged);
  if (firstInitialization) return;
  for (const Message& message : fresh) ges_Main::Call(kNewMessage, {message.sender.name, message.content});
}

}  // namespace zv
