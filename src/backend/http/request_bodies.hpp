#pragma once

#include "backend/http/http_parameters.hpp"

namespace zv {

/// The kinds of account; the server hears their names.
enum class SocialTypes { gplayid, iosid };

/// The JSON text that a POST of this type carries. A null payload counts as the empty text.
std::string BuildRequestBody(RequestTypes type, const Value& payload);

}  // namespace zv
