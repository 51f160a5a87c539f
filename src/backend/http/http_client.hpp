#pragma once

#include <functional>
#include <optional>

#include "backend/http/http_parameters.hpp"

namespace zv {

class hnet_Worker;

/// The text of a reply; null after a network error, an HTTP error or the time-out.
using ReplyText = std::optional<std::string>;

/// The client of the game's own HTTP API.
class hnet_Main {
 public:
  using ResponseDelegate = std::function<void(const ReplyText&)>;

  /// Queues a request. A forced one doesn't wait for others; one with a `url` doesn't wait for a region.
  static void Send(RequestTypes type, ResponseDelegate del, Value payload = {}, bool forced = false,
                   std::optional<std::string> url = {});

  /// Chooses the region with the lowest ping. The worker calls it as it comes up.
  static void Init();
  /// Makes this server the only region, whatever the parameters say. Call it before the first request.
  static void UseOnlyServer(const std::string& url);

  /// Its `Region` is NONE until one is chosen.
  static const hnet_Parameters::ApiDataClass& SelectedRegion();
  static hnet_Parameters& ParametersAsset() { return hnet_Parameters::Storage(); }
  static hnet_Worker* WorkerObject();
};

/// Whether the server turned the request down.
bool IsRefusal(std::string_view reply);
/// A reply without its first character, which the server makes a byte-order mark.
std::string WithoutMark(std::string_view reply);

}  // namespace zv
