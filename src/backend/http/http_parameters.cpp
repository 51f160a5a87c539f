/*
 * Names the request enums and parameter fields for the description macros and gives callers one
 * shared parameter object, which can take its regions and time-out from a remote copy.
 */
#include "backend/http/http_parameters.hpp"

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"

namespace zv {

ZV_ENUM(hnet_Parameters::RequestTypes, GetSettings, GetUserInfo, SendUserInfo, GetTime, Session,
        GetLeaderboard, GetLeaderboardUser, SetLeaderboardValue, GetAllLeaderboardsUser, GetScriptables,
        SendPushToken, GetLeaderboardDay, GetLeaderboardWeek, GetLeaderboardMonth, SeasonsGet, SeasonsSet,
        ReplaceChallenge);
ZV_ENUM(hnet_Parameters::RequestMethods, Get, Post);
ZV_ENUM(hnet_Parameters::ApiDataClass::Regions, NONE, EU, SA, ASIA, AU, CA, CN, IN, JP, RU, AF, KR, US, USW);

ZV_DESCRIBE(hnet_Parameters::ApiDataClass) {
  ZV_FIELDS(Region, ApiUrl, RealtimeAppId, RealtimeServerAddress);
}

ZV_DESCRIBE(hnet_Parameters::RequestClass) {
  ZV_FIELDS(RequestType, RequestMethod, RequestPath);
}

ZV_DESCRIBE(hnet_Parameters, SortedScriptable) {
  ZV_FIELDS(ApiData, TimeOut, AgentName, RequestsList);
}

hnet_Parameters& hnet_Parameters::Storage() {
  // When the asset is missing, callers share one default-built object and needn't check for null.
  auto* parameters = GetStorage<hnet_Parameters>(kPath);
  return parameters ? *parameters : state<hnet_Parameters>();
}

// AgentName and the request table keep their local values. A remote object of another type makes
// the reference cast throw std::bad_cast.
void hnet_Parameters::CompareLocalAndRemoteData(const SortedScriptable& remote) {
  const auto& server = dynamic_cast<const hnet_Parameters&>(remote);
  ApiData = server.ApiData;
  TimeOut = server.TimeOut;
}

}  // namespace zv
