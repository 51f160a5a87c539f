#pragma once

#include "backend/http/http_client.hpp"
#include "engine/scene/component.hpp"

namespace zv {

/// Sends the queued requests, one ordinary request at a time. Those it holds when destroyed are never
/// answered.
class hnet_Worker : public Component {
 public:
  /// A waiting request.
  struct QueueClass {
    RequestTypes RequestType{};
    hnet_Main::ResponseDelegate Del;
    Value Object;  ///< The payload.
    bool forced = false;
    std::optional<std::string> url;
  };

  void Request(QueueClass request);
  /// The User-Agent of every request.
  static const std::string& Agent();

  bool IsDirty = false;  ///< Set when a request starts, cleared when any request finishes.
  std::vector<std::unique_ptr<QueueClass>> Queue;
  std::vector<std::unique_ptr<QueueClass>> QueueClassStorage;  ///< Spare records.

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void SendRequest(std::size_t index);
  Routine Requester(hnet_Parameters::RequestClass row, QueueClass request);
  void Fail(const QueueClass& request, const std::string& reason);
};

}  // namespace zv
