#include "gameplay/multiplayer/chat/text_chat.hpp"

#include <limits>
#include <map>

#include <fmt/format.h>

#include "engine/core/allowance.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/one_line.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/multiplayer/record/received_json.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "platform/realtime/peer_log.hpp"
#include "platform/realtime/realtime.hpp"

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

/// A sender may bring four lines a second, more than anybody types: a line and its Enter take three keys
/// even for "gg", and the quickest typists press about ten a second. Eight at once leave room for a quick
/// exchange, or for lines that a slow line held back. So a flood can't push the others' lines out of the
/// history, where everybody and every later joiner would see only the flood.
constexpr double kLinesPerSecond = 4;
constexpr double kLinesAtOnce = 8;
/// One who has just come in may bring a line at once, so that the first one goes however soon it is written,
/// and then the lines that the pace has given it since.
constexpr double kLinesOnEntering = 1;

/// How many more lines each sender may bring, by actor number.
struct LineAllowances {
  Allowances senders{kLinesPerSecond, kLinesAtOnce, kLinesOnEntering};
};

/// Game time as the game steps it, but not slowed by slow motion or a pause, which don't slow the others.
double Now() {
  return app().time.unscaledNow;
}

Allowances::Sender& AllowanceOf(int actor) {
  return state<LineAllowances>().senders.Of(actor, Now(), Realtime::CameInAt(actor));
}

bool Holds(const ChatingManager::MessagesStorage& history, int id) {
  return std::ranges::count(history.messages, id, &ChatingManager::Message::messageId) > 0;
}

/// Why a new line can't be taken, as the chat's input would not have made it; empty when it can.
std::string Unfit(std::string_view content) {
  const std::u32string characters = DecodeUtf8(content);
  // The input takes none of them, and a line break would start what reads as another's line.
  if (std::ranges::any_of(characters, [](char32_t character) { return character < ' '; }))
    return "with line breaks or other control characters";
  if (std::ssize(characters) > ChatingManager::kMostMessageCharacters)
    return fmt::format("longer than {} characters", ChatingManager::kMostMessageCharacters);
  return {};
}

/// Where a history that passed its size is cut back to, so that it takes many more lines to pass it again.
constexpr std::size_t kShedHistoryBytes = kMostHistoryBytes * 3 / 4;
/// Those who have left hold their lines together, whatever their actor numbers were: a connection that comes
/// and goes is another actor each time.
constexpr int kGone = std::numeric_limits<int>::min();

/// Who holds the line: its sender while that one is in the room.
int HolderOf(const ChatingManager::Message& message) {
  return MultiplierMainManager::NickOf(message.sender.id) ? message.sender.id : kGone;
}

/// The lines that go from a history that takes that many bytes as JSON, more than it may: the oldest of
/// whoever holds the most of it, until it fits in three quarters of its size, so that a flood takes the
/// flooder's own place and not the others'. More go than a package brings, since a history of the same
/// length as the last is not taken over.
std::vector<bool> ToShed(const std::vector<ChatingManager::Message>& messages, std::size_t size) {
  std::vector<int> holders;
  std::vector<std::size_t> bytes;  // With the comma.
  std::map<int, std::size_t> held;
  for (const ChatingManager::Message& message : messages) {
    holders.push_back(HolderOf(message));
    bytes.push_back(JsonManager::ToJson(message).size() + 1);
    held[holders.back()] += bytes.back();
  }
  std::vector<bool> shed(messages.size());
  for (int count = 0;
       (size > kShedHistoryBytes || count <= kMostNewMessages) && count + 1 < std::ssize(messages); ++count) {
    const int most = std::ranges::max_element(held, {}, &std::pair<const int, std::size_t>::second)->first;
    std::size_t oldest = 0;
    while (shed[oldest] || holders[oldest] != most) ++oldest;
    shed[oldest] = true;
    size -= bytes[oldest];
    if ((held[most] -= bytes[oldest]) == 0) held.erase(most);
  }
  return shed;
}

/// Its JSON, once it is no longer than it may be.
std::string Written(ChatingManager::MessagesStorage& history) {
  std::string json = JsonManager::ToJson(history);
  if (json.size() <= kMostHistoryBytes) return json;
  const std::vector<bool> shed = ToShed(history.messages, json.size());
  std::vector<ChatingManager::Message> kept;
  for (std::size_t i = 0; i < shed.size(); ++i) {
    if (!shed[i]) kept.push_back(std::move(history.messages[i]));
  }
  history.messages = std::move(kept);
  return JsonManager::ToJson(history);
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
  Allowances::Sender& sender = AllowanceOf(publisher.id);
  int forged = 0;
  int refused = 0;
  std::string firstRefusal;
  int taken = 0;
  int flooded = 0;
  for (Message message : update->messages) {
    if (Holds(history, message.messageId)) continue;
    if (message.sender.id != publisher.id) {
      ++forged;
      continue;
    }
    std::string refusal = taken < kMostNewMessages
                              ? Unfit(message.content)
                              : fmt::format("beyond the {} taken at once", kMostNewMessages);
    if (!refusal.empty()) {
      if (refused++ == 0) firstRefusal = std::move(refusal);
    } else if (!sender.allowance.Take(1, Now())) {
      ++flooded;
    } else {
      // Under the name that the room knows, whatever the package says.
      message.sender.name = publisher.name;
      history.messages.push_back(std::move(message));
      ++taken;
    }
  }
  // An honest history holds every player's lines, also those that this game missed, so this is no proof
  // of a forgery: the lines wait for their own writers.
  if (forged > 0 && others == Others::forged && PeerLog::Allows(publisher.id)) {
    Debugger::Log(fmt::format(
        "<ChatingManager> Left out {} new messages of others that came in the history of player {}", forged,
        publisher.id));
  }
  if (refused > 0 && PeerLog::Allows(publisher.id)) {
    Debugger::Warning(fmt::format("<ChatingManager> Ignored {} new messages of player {}, the first {}",
                                  refused, publisher.id, firstRefusal));
  }
  if (flooded > 0 && !std::exchange(sender.flooding, true) && PeerLog::Allows(publisher.id)) {
    Debugger::Warning(
        fmt::format("<ChatingManager> Player {} writes faster than anybody types: its lines are dropped "
                    "until it slows down",
                    publisher.id));
  }
  return Written(history);
}

void ChatingManager::TakeRoomNames(RoomUpdatesController::Info& record) {
  const auto package = std::ranges::find(record.packages, kPackage, &RoomUpdatesController::InfoPackage::id);
  if (package == record.packages.end()) return;
  auto history = ReadReceived<MessagesStorage>(kPackage, package->value);
  if (!history) return;
  for (Message& message : history->messages) {
    const std::string* nick = MultiplierMainManager::NickOf(message.sender.id);
    message.sender.name = nick ? *nick : wire::Clip(OneLine(message.sender.name), wire::kMaxNameBytes);
  }
  package->value = JsonManager::ToJson(*history);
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
