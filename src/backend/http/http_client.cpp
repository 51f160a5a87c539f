/*
 * Passes requests to a single worker object, made on demand, and decides which region's server the
 * game uses. Init takes the region directly when there is just one row; otherwise a PingRound asks
 * all of them for the time and picks the quickest. The choice is kept in Client, where
 * SelectedRegion reads it, and is copied into the realtime settings. UseOnlyServer has to come
 * before Init, which is where its row replaces the configured ones.
 */
#include "backend/http/http_client.hpp"

#include <fmt/format.h>

#include "backend/http/http_worker.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "platform/realtime/realtime.hpp"

namespace zv {
namespace {

using RegionRow = hnet_Parameters::ApiDataClass;
using Regions = RegionRow::Regions;

constexpr int kMillisecondsPerSecond = 1000;

/// What the client keeps for the whole run.
struct Client {
  Ref<hnet_Worker> worker;
  // NONE means that nothing has been chosen yet.
  RegionRow selected{Regions::NONE};
  std::optional<RegionRow> onlyRegion;
};

void ConfigureRealtime() {
  // Copies the current choice, so it has to run again whenever the selection changes.
  const RegionRow& region = state<Client>().selected;
  Realtime::Settings().appId = region.RealtimeAppId;
  Realtime::Settings().serverAddress = region.RealtimeServerAddress;
}

void LogSelection(std::string_view ping) {
  Debugger::Log(fmt::format("<hnet_Main> [Init] Region Selected: {} Ping: {}",
                            EnumName(state<Client>().selected.Region), ping));
}

/// One round of pings, to every region at once.
class PingRound {
 public:
  static void Start(const std::vector<RegionRow>& rows) {
    const auto round = std::make_shared<PingRound>();
    for (const RegionRow& row : rows) {
      if (row.Region == Regions::NONE) continue;
      // Each callback shares ownership of the round, which keeps it alive after Start returns. It
      // holds an index, because pings_ may move its elements as it grows.
      const auto onReply = [round, index = round->pings_.size()](const ReplyText& reply) {
        round->Take(index, reply);
      };
      round->pings_.push_back({row, std::nullopt});
      hnet_Main::Send(RequestTypes::GetTime, onReply, {}, true, row.ApiUrl);
    }
  }

 private:
  struct Ping {
    RegionRow row;
    // Empty while the ping is under way; a failed one gets a number too.
    std::optional<int> milliseconds;
  };

  void Take(std::size_t index, const ReplyText& reply) {
    Ping& ping = pings_[index];
    const std::string name = EnumName(ping.row.Region);
    // A failed ping counts as the full timeout, so it completes the round but loses to any quicker
    // reply. A reply after 0.25 seconds gives 250.
    const double seconds =
        reply ? ToSeconds(app().DeviceClock().UtcNow() - sentAt_) : hnet_Parameters::Storage().TimeOut;
    ping.milliseconds = RoundToInt(seconds * kMillisecondsPerSecond);
    Debugger::Log(fmt::format("<hnet_Main> [Init] Ping Check For Region {}: {}", name,
                              reply ? std::to_string(*ping.milliseconds) : "Error"));
    if (!reply) am_Stratum::Event("Regions", "Error", name);

    if (std::ranges::all_of(pings_, [](const Ping& each) { return each.milliseconds.has_value(); }))
      ChooseNearest();
    RegionRow& selected = state<Client>().selected;
    // Until the last ping is in, the US row serves as a provisional choice, even if its own reply
    // is still to come. Without such a row, nothing is selected before the round ends.
    if (selected.Region == Regions::NONE) {
      const Ping* provisional = Find(Regions::US);
      if (!provisional) return;
      selected = provisional->row;
    }
    ConfigureRealtime();
    am_Stratum::Event("Regions", "Selected", EnumName(selected.Region));
  }

  /// A tie keeps the current choice, and then the earliest row.
  void ChooseNearest() {
    RegionRow& selected = state<Client>().selected;
    // Null when nothing is selected yet, and the loop then starts from the first row. With US
    // selected at 80 ms, another region at 80 changes nothing, but one at 60 wins.
    const Ping* best = Find(selected.Region);
    for (const Ping& ping : pings_) {
      if (!best || best->milliseconds > ping.milliseconds) best = &ping;
    }
    selected = best->row;
    LogSelection(std::to_string(*best->milliseconds));
  }

  const Ping* Find(Regions region) const {
    // The pointer leads into pings_, so it must not be kept while rows are being added.
    const auto found = std::ranges::find(pings_, region, [](const Ping& ping) { return ping.row.Region; });
    return found == pings_.end() ? nullptr : &*found;
  }

  // One starting time serves the whole round, as the requests go out in a single loop.
  DateTime sentAt_ = app().DeviceClock().UtcNow();
  std::vector<Ping> pings_;
};

/// "host:port" of "http://host:port/path".
std::string HostAndPort(std::string_view url) {
  if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos)
    url.remove_prefix(scheme + 3);
  return std::string(url.substr(0, url.find('/')));
}

}  // namespace

void hnet_Main::Send(RequestTypes type, ResponseDelegate del, Value payload, bool forced,
                     std::optional<std::string> url) {
  Ref<hnet_Worker>& worker = state<Client>().worker;
  // A worker whose object is on its way out is replaced as if there were none.
  if (!worker || worker->object->IsBeingDestroyed()) {
    // Known before it comes up, because it sends the pings as it does.
    Object* object = Object::Create("hnet_Worker");
    object->SetActive(false);
    worker = object->Add<hnet_Worker>();
    // The pings sent from here come back into Send, which must find the worker already set or it
    // would create a second one.
    object->SetActive(true);
  }
  worker->Request({type, std::move(del), std::move(payload), forced, std::move(url)});
}

void hnet_Main::Init() {
  auto& client = state<Client>();
  const auto rows = client.onlyRegion ? std::vector{*client.onlyRegion} : ParametersAsset().ApiData;
  // With no rows, the earlier selection and the realtime settings stay as they are.
  if (rows.empty()) return Debugger::Error("<hnet_Main> [Init] Can't find ApiData");
  if (rows.size() > 1) return PingRound::Start(rows);
  client.selected = rows.front();
  ConfigureRealtime();
  LogSelection("Only one server in data");
}

void hnet_Main::UseOnlyServer(const std::string& url) {
  RegionRow& region = state<Client>().onlyRegion.emplace();
  // Cuts all trailing slashes. A text of nothing but slashes gives npos, which wraps to 0 with the
  // + 1 and leaves an empty address.
  region.ApiUrl = url.substr(0, url.find_last_not_of('/') + 1);
  region.RealtimeServerAddress = HostAndPort(url);
}

const RegionRow& hnet_Main::SelectedRegion() {
  return state<Client>().selected;
}

hnet_Worker* hnet_Main::WorkerObject() {
  return state<Client>().worker;
}

bool IsRefusal(std::string_view reply) {
  // The words may stand anywhere in the reply, in this exact case.
  return Contains(reply, "error code");
}

std::string WithoutMark(std::string_view reply) {
  const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
  // The search below starts at the second byte, so an empty reply has to leave first.
  if (reply.empty()) return {};
  // Drops the first UTF-8 character whole, whatever it is: its first byte and the continuation
  // bytes (10xxxxxx) after it. "éabc" loses two bytes and "abc" one.
  return {std::find_if_not(reply.begin() + 1, reply.end(), continuesCharacter), reply.end()};
}

}  // namespace zv
