#pragma once

#include "foundation/assets/sorted_scriptable.hpp"

namespace zv {

/// Where the game's HTTP API is and how each request type reaches it.
struct hnet_Parameters : SortedScriptable {
  static constexpr const char* kPath = "HttpNetworking/ParametersAsset";

  enum class RequestTypes {
    GetSettings,
    GetUserInfo,
    SendUserInfo,
    GetTime,
    Session,
    GetLeaderboard,
    GetLeaderboardUser,
    SetLeaderboardValue,
    GetAllLeaderboardsUser,
    GetScriptables,
    SendPushToken,
    GetLeaderboardDay,
    GetLeaderboardWeek,
    GetLeaderboardMonth,
    SeasonsGet,
    SeasonsSet,
    ReplaceChallenge,
  };
  enum class RequestMethods { Get, Post };

  /// One region.
  struct ApiDataClass {
    enum class Regions { NONE, EU, SA, ASIA, AU, CA, CN, IN, JP, RU, AF, KR, US, USW };

    Regions Region = Regions::EU;
    std::string ApiUrl = "http://127.0.0.1:7480";
    std::string RealtimeAppId = "5a755672-656c-4c6f-8361-6c526f6f6d73";
    std::string RealtimeServerAddress = "127.0.0.1:7480";
  };

  /// One row of the request table.
  struct RequestClass {
    RequestTypes RequestType = RequestTypes::GetSettings;
    RequestMethods RequestMethod = RequestMethods::Get;
    std::string RequestPath = "/server/user/get";
  };

  /// Without regions or requests when the package has none.
  static hnet_Parameters& Storage();
  void CompareLocalAndRemoteData(const SortedScriptable& remote) override;

  std::vector<ApiDataClass> ApiData;
  float TimeOut = 10;  ///< Seconds.
  std::string AgentName = "zuvrelclient";
  std::vector<RequestClass> RequestsList;
};

using RequestTypes = hnet_Parameters::RequestTypes;

}  // namespace zv
