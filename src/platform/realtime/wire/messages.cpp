/*
 * Turns messages into bytes and back with one set of functions for both directions. Encode and
 * Decode each set up a Packet, which knows whether it writes or reads, and Transfer passes the
 * message's index and then its body through it. The Fields overloads name the members in wire
 * order, so reordering their lines changes the protocol. Limits are checked in both directions,
 * and a breach throws DataError, so no half-read message gets out.
 */
#include "platform/realtime/wire/messages.hpp"

#include <bit>
#include <cstring>

namespace zv::wire {
namespace {

static_assert(std::endian::native == std::endian::little, "Numbers go on the wire as they lie in memory");

constexpr std::size_t kMaxArguments = 16;
constexpr std::size_t kMaxListItems = 1024;
constexpr double kMaxSeconds = 1e12;
constexpr float kHalfTurn = 180;

void Require(bool condition, const char* problem) {
  if (!condition) throw DataError(problem);
}

/// Reads or writes a packet, so that each message's layout and limits are written down once.
class Packet {
 public:
  Packet() = default;
  // The bytes are not copied and must outlive the Packet.
  explicit Packet(std::span<const std::uint8_t> input) : reading_(true), input_(input) {}

  bool Reading() const { return reading_; }
  bool AtEnd() const { return input_.empty(); }
  Bytes Take() { return std::move(output_); }

  template <class T>
  void Raw(T& value) {
    Copy(&value, sizeof value);
  }

  /// A whole number from 0 to `max`, seven bits to a byte.
  template <class T>
  void Count(T& value, std::uint64_t max) {
    // A negative value becomes a huge unsigned one and fails the check below: -1 turns into 2^64 -
    // 1. When writing, its bytes are already in the output by then, but the exception discards the
    // packet.
    const std::uint64_t number = reading_ ? ReadCount() : WriteCount(static_cast<std::uint64_t>(value));
    Require(number <= max, "a number is out of range");
    value = static_cast<T>(number);
  }

  void Flag(bool& value) { Count(value, 1); }

  template <class T>
  void Real(T& value, T limit) {
    Raw(value);
    // The comparison is false for NaN, so that is refused along with the infinities.
    Require(std::abs(value) <= limit, "a number is out of range");
  }

  /// A number between -limit and limit, in 16 bits.
  void Fixed(float& value, float limit) {
    Require(std::isfinite(value), "a number is not finite");
    // Clamps where Real would refuse. A pitch of 90 with a limit of 180 is 16383.5 steps, rounded
    // to 16384, and comes back as about 90.003. The writer's value is rounded in the same way.
    auto steps = static_cast<std::int16_t>(std::lround(std::clamp(value / limit, -1.0f, 1.0f) * INT16_MAX));
    Raw(steps);
    value = steps * limit / INT16_MAX;
  }

  void Text(std::string& text, std::size_t maxBytes) {
    Size(text, maxBytes);
    Copy(text.data(), text.size());
  }

  /// The length of a container, each of whose items takes at least a byte.
  template <class Container>
  void Size(Container& items, std::size_t max) {
    std::size_t size = items.size();
    Count(size, max);
    // Checked before the resize, so that a few bytes claiming thousands of items cost no memory.
    Require(!reading_ || size <= input_.size(), "the packet is cut short");
    items.resize(size);
  }

 private:
  void Copy(void* data, std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    if (!reading_) {
      output_.insert(output_.end(), bytes, bytes + size);
      return;
    }
    Require(size <= input_.size(), "the packet is cut short");
    std::copy_n(input_.begin(), size, bytes);
    input_ = input_.subspan(size);
  }

  std::uint64_t ReadCount() {
    std::uint64_t number = 0;
    // Five bytes at most give 35 bits, enough for INT32_MAX, the largest limit in use.
    for (int shift = 0; shift < 35; shift += 7) {
      std::uint8_t byte = 0;
      Raw(byte);
      number |= std::uint64_t{byte & 0x7fu} << shift;
      if (byte < 0x80) return number;
    }
    throw DataError("a number is too long");
  }

  std::uint64_t WriteCount(std::uint64_t number) {
    std::uint64_t rest = number;
    // 300 goes out as 0xac 0x02: its low seven bits, 44, with the top bit to say that more
    // follows, then 2. ReadCount puts together 44 and 2 << 7.
    for (; rest >= 0x80; rest >>= 7) output_.push_back(static_cast<std::uint8_t>(rest | 0x80));
    output_.push_back(static_cast<std::uint8_t>(rest));
    return number;
  }

  bool reading_ = false;
  std::span<const std::uint8_t> input_;
  Bytes output_;
};

// An enumerator's position is its number on the wire. `text` and `list` must stay last, in this
// order, since Plain uses them as upper bounds.
enum class Tag { null, boolean, integer, real32, real64, text, list };

Tag TagOf(const Value& value) {
  Require(!value.IsMap(), "a record can't be sent as a plain value");
  if (value.IsBool()) return Tag::boolean;
  // The integer and float tests come before IsNumber, which leaves real64 the numbers that are
  // neither.
  if (value.IsInteger()) return Tag::integer;
  if (value.IsFloat()) return Tag::real32;
  if (value.IsNumber()) return Tag::real64;
  if (value.IsString()) return Tag::text;
  return value.IsList() ? Tag::list : Tag::null;
}

template <class T>
T FiniteNumber(Packet& p, const Value& value) {
  T number = p.Reading() ? 0 : static_cast<T>(value.AsNumber());
  p.Real(number, std::numeric_limits<T>::max());
  return number;
}

void Plain(Packet& p, Value& value, std::size_t maxText, bool allowList) {
  Tag tag = TagOf(value);
  // Without allowList the bound is 5, `text`, so a list, 6, is refused. Items of a list are passed
  // false, so lists never nest.
  p.Count(tag, static_cast<int>(allowList ? Tag::list : Tag::text));
  if (tag == Tag::boolean) {
    bool flag = !p.Reading() && value.AsBool();
    p.Flag(flag);
    value = flag;
  } else if (tag == Tag::integer) {
    std::int64_t number = p.Reading() ? 0 : value.AsInteger();
    p.Raw(number);
    value = number;
  } else if (tag == Tag::real32) {
    value = FiniteNumber<float>(p, value);
  } else if (tag == Tag::real64) {
    value = FiniteNumber<double>(p, value);
  } else if (tag == Tag::text) {
    std::string text = p.Reading() ? std::string() : value.AsString();
    p.Text(text, maxText);
    value = std::move(text);
  } else if (tag == Tag::list) {
    if (p.Reading()) value = Value::List();
    p.Size(value.AsList(), kMaxListItems);
    for (Value& item : value.AsList()) Plain(p, item, maxText, false);
  }
}

void Name(Packet& p, std::string& name) {
  p.Text(name, kMaxNameBytes);
}
void Actor(Packet& p, int& actor) {
  p.Count(actor, kMaxActor);
}
void View(Packet& p, int& view) {
  // The largest id is 20,001 * 100,000 - 1 = 2,000,099,999, which still fits a 32-bit int.
  p.Count(view, (kMaxActor + 1) * kViewsPerActor - 1);
}

void Properties(Packet& p, Value& properties) {
  Value::Map members = properties.IsNull() ? Value::Map() : properties.AsMap();
  p.Size(members, kMaxProperties);
  for (auto& [key, value] : members) {
    Name(p, key);
    Plain(p, value, kMaxPropertyBytes, false);
  }
  // Null and an empty map both travel as a size of 0, and both arrive as null.
  properties = members.empty() ? Value() : Value(std::move(members));
}

void Fields(Packet& p, Listing& m) {
  Name(p, m.name);
  Require(!m.name.empty(), "a room has no name");
  p.Flag(m.removed);
  p.Flag(m.open);
  p.Flag(m.visible);
  p.Count(m.players, kMaxRoomPlayers);
  p.Count(m.maxPlayers, kMaxRoomPlayers);
  Properties(p, m.properties);
}
void Fields(Packet& p, Member& m) {
  Actor(p, m.actor);
  Name(p, m.nick);
}
void Fields(Packet& p, Pose& m) {
  // Coordinates travel as full floats, because 16 bits over this range would move in steps of
  // about 305.
  for (int i = 0; i < 3; ++i) p.Real(m.position[i], kMaxCoordinate);
  for (int i = 0; i < 4; ++i) p.Fixed(m.rotation[i], 1);
  // A unit quaternion keeps a length near 1 through the rounding; a null one would turn into NaN.
  Require(glm::length(m.rotation) > 0.5f, "a rotation is no rotation");
  m.rotation = glm::normalize(m.rotation);
  p.Fixed(m.pitch, kHalfTurn);
}
void Fields(Packet& p, Spawn& m) {
  View(p, m.view);
  Name(p, m.templateName);
  Fields(p, m.pose);
}

template <class T>
void List(Packet& p, std::vector<T>& items, std::size_t max) {
  p.Size(items, max);
  for (T& item : items) Fields(p, item);
}

void Fields(Packet& p, Hello& m) {
  // Any version up to 65535 passes, so a mismatch reaches the receiver as a readable Hello and not
  // as a DataError.
  p.Count(m.version, UINT16_MAX);
  Name(p, m.appId);
}
void Fields(Packet& p, Ping& m) {
  p.Real(m.sentAt, kMaxSeconds);
}
void Fields(Packet& p, JoinLobby& m) {
  Name(p, m.lobby);
}
void Fields(Packet& p, CreateRoom& m) {
  Name(p, m.lobby);
  Name(p, m.nick);
  Fields(p, m.room);
  p.Size(m.lobbyProperties, kMaxProperties);
  for (std::string& key : m.lobbyProperties) Name(p, key);
}
void Fields(Packet& p, JoinRoom& m) {
  Name(p, m.name);
  Name(p, m.nick);
  Name(p, m.proof);
}
void Fields(Packet&, LeaveRoom&) {}
void Fields(Packet&, ClaimMaster&) {}
void Fields(Packet& p, Call& m) {
  Actor(p, m.sender);
  Actor(p, m.target);
  View(p, m.view);
  Name(p, m.method);
  p.Size(m.arguments, kMaxArguments);
  // Argument texts get the limit of a whole request, not the 256 bytes of a property.
  for (Value& argument : m.arguments) Plain(p, argument, kMaxRequestBytes, true);
}
void Fields(Packet& p, Despawn& m) {
  View(p, m.view);
}
void Fields(Packet& p, Move& m) {
  View(p, m.view);
  // The time wraps, so all 32 bits are valid and there is no range to check.
  p.Raw(m.milliseconds);
  Fields(p, m.pose);
}
void Fields(Packet& p, Heartbeat& m) {
  Actor(p, m.sender);
}
void Fields(Packet& p, Voice& m) {
  Actor(p, m.sender);
  p.Raw(m.sequence);
  p.Text(m.frame, kMaxVoiceBytes);
}
void Fields(Packet& p, Welcome& m) {
  p.Real(m.serverTime, kMaxSeconds);
  p.Count(m.totalPlayers, INT32_MAX);
}
void Fields(Packet& p, Pong& m) {
  p.Real(m.sentAt, kMaxSeconds);
  p.Real(m.serverTime, kMaxSeconds);
  p.Count(m.totalPlayers, INT32_MAX);
}
void Fields(Packet& p, RoomList& m) {
  p.Flag(m.whole);
  List(p, m.rooms, kMaxRooms);
}
void Fields(Packet& p, RoomJoined& m) {
  Fields(p, m.room);
  Actor(p, m.actor);
  Actor(p, m.master);
  List(p, m.members, kMaxRoomPlayers);
  List(p, m.objects, kMaxRoomPlayers * kMaxObjectsPerPlayer);
}
void Fields(Packet& p, RoomRefused& m) {
  // The bound is the last enumerator; a reason added after it must be named here.
  p.Count(m.reason, static_cast<int>(Refusal::tooManyRooms));
}
void Fields(Packet&, RoomLeft&) {}
void Fields(Packet& p, PlayerEntered& m) {
  Fields(p, m.member);
}
void Fields(Packet& p, PlayerLeft& m) {
  Actor(p, m.actor);
}
void Fields(Packet& p, MasterSwitched& m) {
  Actor(p, m.actor);
}

template <std::size_t... I>
Message BlankMessage(std::size_t kind, std::index_sequence<I...>) {
  // in_place_index needs its number at compile time, but `kind` is known at run time, hence a
  // table with one maker per alternative. `kind` must be in range, which Transfer has checked.
  static constexpr Message (*kMakers[])() = {[] { return Message(std::in_place_index<I>); }...};
  return kMakers[kind]();
}

void Transfer(Packet& p, Message& message) {
  constexpr std::size_t kKinds = std::variant_size_v<Message>;
  std::size_t kind = message.index();
  // There are 22 kinds, so the index takes one byte; a Call is 7.
  p.Count(kind, kKinds - 1);
  // Must come before the visit, which picks the Fields overload by the alternative that the
  // message holds.
  if (p.Reading()) message = BlankMessage(kind, std::make_index_sequence<kKinds>());
  std::visit([&](auto& body) { Fields(p, body); }, message);
}

}  // namespace

// A reason read from the wire may be 0, which no case covers; the text after the switch answers
// for it.
const char* Explain(Refusal refusal) {
  switch (refusal) {
    case Refusal::noSuchRoom: return "The room does not exist";
    case Refusal::roomFull: return "The room is full";
    case Refusal::roomClosed: return "The room is closed";
    case Refusal::wrongPassword: return "Wrong password!";
    case Refusal::nameTaken: return "A room of that name exists";
    case Refusal::tooManyRooms: return "The server is full";
  }
  return "The server refused";
}

bool IsReliable(const Message& message) {
  // Names the unreliable kinds, so a new message is reliable unless it is added here.
  return !std::holds_alternative<Move>(message) && !std::holds_alternative<Voice>(message) &&
         !std::holds_alternative<Heartbeat>(message) && !std::holds_alternative<Ping>(message) &&
         !std::holds_alternative<Pong>(message);
}

Bytes Encode(const Message& message) {
  Packet packet;
  // Writing changes the message, as Fixed and Pose store rounded values back; the copy spares the
  // caller's.
  Message copy = message;
  Transfer(packet, copy);
  return packet.Take();
}

Message Decode(std::span<const std::uint8_t> bytes) {
  Packet packet(bytes);
  Message message;
  Transfer(packet, message);
  Require(packet.AtEnd(), "the packet has bytes left over");
  return message;
}

std::string Clip(std::string_view text, std::size_t maxBytes) {
  // Past this line text[maxBytes] exists and is the first byte cut off. "aé" is 61 c3 a9: at a
  // limit of 2, a9 is the middle of a character, so the limit falls to 1 and "a" remains.
  if (text.size() <= maxBytes) return std::string(text);
  while (maxBytes > 0 && (text[maxBytes] & 0xc0) == 0x80) --maxBytes;
  return std::string(text.substr(0, maxBytes));
}

}  // namespace zv::wire
