/*
 * Moves requests from a waiting queue into coroutines that talk to the server and hand back the
 * outcome. Request fills the queue, OnFrame picks what may start, SendRequest looks up the row for
 * the type, and Requester builds the body, sends it and waits frame by frame. IsDirty joins the
 * two ends: SendRequest sets it, and the success path and Fail clear it before the callback runs.
 */
#include "backend/http/http_worker.hpp"

#include <fmt/format.h>

#include "backend/http/request_bodies.hpp"
#include "engine/core/describe.hpp"
#include "engine/web/web_request.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "platform/device/device.hpp"

namespace zv {

ZV_DESCRIBE(hnet_Worker, Component) {}

namespace {

using Methods = hnet_Parameters::RequestMethods;

/// Built once in a run.
struct UserAgent {
  // The text is fixed at first use, so an AgentName changed later has no effect in this run.
  std::string text =
      fmt::format("{}/{} ({}; {}; {})", hnet_Parameters::Storage().AgentName, app().Config().version,
                  Device::OperatingSystem(), Device::Type(), Device::Model());
};

void LogReply(Methods method, const std::string& type, const std::string& body) {
  const std::string sender = fmt::format("<hnet_Worker> [{}Requester]", EnumName(method));
  if (IsRefusal(body))
    return Debugger::Error(fmt::format("{} Request Error Type {}: {}", sender, type, body));
  Debugger::Log(fmt::format("{} Get Response Type {}: {}", sender, type, body));
}

}  // namespace

const std::string& hnet_Worker::Agent() {
  return state<UserAgent>().text;
}

void hnet_Worker::OnCreate() {
  KeepAcrossScenes::Activate(object);
  hnet_Main::Init();
}

void hnet_Worker::Request(QueueClass request) {
  const bool reused = !QueueClassStorage.empty();
  Debugger::Log(fmt::format("<hnet_Worker> [Request] Type {} add to queue as {} class. Forced: {} Url: {}",
                            EnumName(request.RequestType), reused ? "old" : "new",
                            request.forced ? "True" : "False", request.url.value_or("")));
  Queue.push_back(reused ? std::move(QueueClassStorage.front()) : std::make_unique<QueueClass>());
  if (reused) QueueClassStorage.erase(QueueClassStorage.begin());
  *Queue.back() = std::move(request);
}

void hnet_Worker::OnFrame() {
  const bool regionKnown = hnet_Main::SelectedRegion().Region != hnet_Parameters::ApiDataClass::Regions::NONE;
  // A started request leaves the queue, so the one behind it has its turn in the next frame.
  for (std::size_t index = 0; index < Queue.size(); ++index) {
    const QueueClass& request = *Queue[index];
    // While IsDirty is set, a forced request further back can still start, and the ordinary ones
    // before it keep their places. A request with its own url can start while Region is NONE.
    if ((!IsDirty || request.forced) && (request.url || regionKnown)) SendRequest(index);
  }
}

void hnet_Worker::SendRequest(std::size_t index) {
  // The contents are taken out and an empty record is left, so the spare keeps no old callback or
  // payload.
  QueueClass request = std::exchange(*Queue[index], {});
  QueueClassStorage.push_back(std::move(Queue[index]));
  Queue.erase(Queue.begin() + static_cast<std::ptrdiff_t>(index));
  const std::string type = EnumName(request.RequestType);
  Debugger::Log("<hnet_Worker> [SendRequest] start request sending Type : " + type);

  const auto& table = hnet_Parameters::Storage().RequestsList;
  const auto row = std::ranges::find(table, request.RequestType, &hnet_Parameters::RequestClass::RequestType);
  if (row == table.end()) {
    const std::string problem = "<hnet_Worker> [Post] Can't Find Request Info For Type " + type;
    Debugger::Error(problem);
    return am_Stratum::Error(problem, "");
  }
  // Set after the row is found: an unknown type returns above and doesn't hold up the requests
  // behind it.
  IsDirty = true;
  Debugger::Log(
      fmt::format("<hnet_Worker> [SendRequest] Sending {} Type {}", EnumName(row->RequestMethod), type));
  StartRoutine(Requester(*row, std::move(request)));
}

// The row and the request are taken by value because the coroutine runs on after SendRequest has
// returned and its locals are gone.
Routine hnet_Worker::Requester(hnet_Parameters::RequestClass row, QueueClass request) {
  const std::string type = EnumName(request.RequestType);
  WebRequest web;
  // A payload that can't be turned into a body ends as an ordinary failure, so the callback hears
  // of it and IsDirty is cleared.
  try {
    if (row.RequestMethod == Methods::Post)
      web.SetMultipartForm({{"s", BuildRequestBody(row.RequestType, request.Object)}});
  } catch (const std::exception& error) {
    Fail(request, error.what());
    co_return;
  }
  co_await EndOfFrame();

  const float timeOut = hnet_Parameters::Storage().TimeOut;
  web.url = request.url.value_or(hnet_Main::SelectedRegion().ApiUrl) + row.RequestPath;
  // The transfer gets whole seconds while the loop below uses the full value: 10.5 gives 10 here
  // and 10.5 there.
  web.timeOut = std::trunc(timeOut);
  if (!web.SetHeader("User-Agent", Agent()))
    web.SetHeader("User-Agent", "zuvrelclient/" + app().Config().version);
  WebTransfer transfer(std::move(web));
  for (float timer = 0; !transfer.Done();) {
    timer += DeltaTime();
    if (timer > timeOut) {
      Debugger::Error(fmt::format("isDone Waiting For Request {} Aborted After {}", type, ToText(timer)));
      Fail(request, "Request timeout");
      co_return;
    }
    co_await NextFrame();
  }

  WebReply& reply = transfer.Reply();
  if (!reply.Ok()) {
    Fail(request, reply.error);
    co_return;
  }
  // Cleared before the callback, so a request that Del queues isn't held back by this one. A
  // refusal is logged as an error but still reaches Del as text.
  IsDirty = false;
  LogReply(row.RequestMethod, type, reply.body);
  if (request.Del) request.Del(std::move(reply.body));
}

void hnet_Worker::Fail(const QueueClass& request, const std::string& reason) {
  IsDirty = false;
  Debugger::Error(fmt::format("Request Type {} Error: {}", EnumName(request.RequestType), reason));
  if (request.Del) request.Del(std::nullopt);
  am_Stratum::Event("HTTP", "Errors", reason);
}

}  // namespace zv
