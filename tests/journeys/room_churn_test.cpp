#include <deque>

#include <fmt/format.h>

#include "foundation/util/json_manager.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "gameplay/multiplayer/record/room_record.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "platform/realtime/realtime.hpp"
#include "platform/realtime/wire/host.hpp"
#include "progression/maps/map_catalogue.hpp"
#include "support/party.hpp"

namespace zv {
namespace {

/// A connection of its own that comes into a room and goes again, as often as the relay takes its calls
/// without dropping it.
class Churner {
 public:
  Churner(TestNetwork& network, std::string room)
      : host_(*network.SharedClock(), *wire::Resolve(fmt::format("127.0.0.1:{}", network.RelayPort()))),
        room_(std::move(room)) {}

  /// Between frames: reads what came, and enters or leaves when it is time.
  void Step(double now) {
    while (const auto event = host_.Poll()) {
      if (event->kind == wire::HostEvent::Kind::connected) {
        relay_ = event->peer;
        Send(wire::Hello{.appId = "test"});
      }
      dropped_ |= event->kind == wire::HostEvent::Kind::disconnected;
      if (event->kind == wire::HostEvent::Kind::received)
        entries_ += std::holds_alternative<wire::RoomJoined>(wire::Decode(event->packet));
    }
    if (!relay_ || now < nextAt_) return;
    inside_ = !inside_;
    inside_ ? Send(wire::JoinRoom{room_, "churner", ""}) : Send(wire::LeaveRoom{});
    nextAt_ = now + kHalfCycleSeconds;
  }

  bool Dropped() const { return dropped_; }
  int Entries() const { return entries_; }

 private:
  /// An entry costs 30 calls and a leave one, of the 200 a second that the relay allows.
  static constexpr double kHalfCycleSeconds = 0.08;

  void Send(const wire::Message& message) {
    host_.Send(*relay_, wire::Encode(message), true);
    host_.Flush();
  }

  wire::Host host_;
  std::string room_;
  std::optional<wire::PeerId> relay_;
  bool inside_ = false;
  double nextAt_ = 0;
  bool dropped_ = false;
  int entries_ = 0;
};

/// A chat history of legal lines, all in the master's name, of at least that many bytes.
std::string LongHistory(const UserInfo& writer, std::size_t bytes) {
  ChatingManager::MessagesStorage history;
  std::string json;
  for (int id = 1; json.size() < bytes; ++id) {
    history.messages.push_back({id, writer, fmt::format("{:0>160}", id)});
    json = JsonManager::ToJson(history);
  }
  return json;
}

bool Online() {
  return MultiplierMainManager::IsInRoom() && !Realtime::OfflineMode();
}

TEST(RoomChurn, ConnectionsThatComeAndGoDropNoMasterAndAJoinerStillGetsTheRecordInTime) {
  Party party;
  TestGame& ann = party.AddPlayer("Ann");
  ASSERT_TRUE(party.PlayOnline(ann));
  TestGame& bob = party.AddPlayer("Bob");
  ASSERT_TRUE(party.PlayOnline(bob));

  ann.Enter();
  const std::string room = Realtime::Room()->name;
  RoomUpdatesController::Info record = *RoomUpdatesController::Data();
  const std::string history = LongHistory(MultiplierMainManager::LocalUser(), 31 * 1024);
  std::erase_if(record.packages, [](const auto& package) { return package.id == ChatingManager::kPackage; });
  record.packages.push_back({ChatingManager::kPackage, history, 0});
  RoomUpdatesController::SetData(std::move(record));

  std::deque<Churner> churners;
  for (int i = 0; i < 3; ++i) churners.emplace_back(party, room);
  const auto churn = [&](double seconds) {
    for (int frame = 0; frame < RoundToInt(seconds / kTestFrame); ++frame) {
      party.Step();
      for (Churner& churner : churners) churner.Step(party.SharedClock()->Seconds());
    }
  };
  bob.Enter();
  const std::uint64_t bobHadBytes = Realtime::BytesReceived();
  churn(30);
  for (const Churner& churner : churners) {
    EXPECT_FALSE(churner.Dropped());
    EXPECT_GE(churner.Entries(), 40) << "it came and went all along";
  }
  for (TestGame* game : {&ann, &bob}) {
    game->Enter();
    EXPECT_TRUE(Online());
    EXPECT_EQ(Realtime::Room() ? Realtime::Room()->name : "", room);
  }
  bob.Enter();
  EXPECT_LT(static_cast<double>(Realtime::BytesReceived()) - static_cast<double>(bobHadBytes),
            50.0 * static_cast<double>(history.size()))
      << "the record travels about once a second, however many come and go";

  TestGame& cid = party.AddPlayer("Cid");
  ASSERT_TRUE(party.OpenOnline(cid, "OnlineButton"));
  cid.Enter();
  ASSERT_TRUE(Tap(cid, MapsList::Maps().front()->displayName()) && Tap(cid, "ZU VREL"));
  for (int frame = 0; !Online() && frame < RoundToInt(20 / kTestFrame); ++frame) {
    churn(kTestFrame);
    cid.Enter();
  }
  ASSERT_TRUE(Online());
  EXPECT_EQ(Realtime::Room()->name, room);
  const auto hasHistory = [&] {
    const auto* record = RoomUpdatesController::Data();
    const auto* package = record ? record->Find(ChatingManager::kPackage) : nullptr;
    return package && package->value == history;
  };
  for (int frame = 0; !hasHistory() && frame < RoundToInt(2 / kTestFrame); ++frame) {
    churn(kTestFrame);
    cid.Enter();
  }
  EXPECT_TRUE(hasHistory()) << "the joiner has the master's record within two seconds";
}

}  // namespace
}  // namespace zv
