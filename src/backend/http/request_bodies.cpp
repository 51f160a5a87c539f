/*
 * Builds the JSON that a POST carries: the version, then who is asking, then the field that the
 * request type calls for. BuildRequestBody runs the steps, with AddIdentity for account and device
 * and AddProfile for the player's own record.
 */
#include "backend/http/request_bodies.hpp"

#include "backend/player_standing.hpp"
#include "backend/reporting/push_messages.hpp"
#include "backend/social/social_api.hpp"
#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "foundation/settings/countries.hpp"
#include "platform/device/device.hpp"

namespace zv {

ZV_ENUM(SocialTypes, gplayid, iosid);

namespace {

void AddIdentity(Value& body) {
  const std::string id = SocialApiMain::Authenticated() ? SocialApiMain::GetLocalUserInfo(true).id : "0";
  // The id 0 stands for nobody signed in. It and editor_id send the type none with an empty id,
  // while the device id goes out either way.
  const bool signedIn = id != "0" && id != "editor_id";
  body.Set("socialType", signedIn ? EnumName(SocialTypes::gplayid) : "none");
  body.Set("socialID", signedIn ? id : "");
  body.Set("deviceID", Device::UniqueId());
}

void AddProfile(Value& body) {
  const auto* standing = FindService<PlayerStanding>();
  body.Set("Name", SocialApiMain::GetLocalUserName(true));
  body.Set("cCode", CultureExtenisons::GetCountryNumCode(CultureInfoStorage::LocalUserCountryInfo()));
  // Without a PlayerStanding service the player counts as not VIP.
  body.Set("isVip", standing && standing->IsVip() ? 1 : 0);
}

/// A record travels as a text that holds its JSON.
std::string AsText(const Value& payload) {
  if (payload.IsNull()) return {};
  // A string goes through unchanged, so ready-made JSON isn't quoted a second time here.
  return payload.IsString() ? payload.AsString() : WriteJson(payload);
}

}  // namespace

std::string BuildRequestBody(RequestTypes type, const Value& payload) {
  using enum hnet_Parameters::RequestTypes;
  Value body = Value::Map{{"Version", app().Config().version}};
  if (type != GetSettings) AddIdentity(body);
  const std::string text = AsText(payload);
  switch (type) {
    // This type needs the profile fields and data as well, hence the fall-through.
    case SendUserInfo: AddProfile(body); [[fallthrough]];
    case Session:
    case GetLeaderboard:
    case GetLeaderboardDay:
    case GetLeaderboardWeek:
    case GetLeaderboardMonth:
    case GetLeaderboardUser:
    case SetLeaderboardValue:
    case SeasonsSet: body.Set("data", text); break;
    // An empty payload asks for the key "all".
    case GetScriptables: body.Set("data_key", text.empty() ? "all" : text); break;
    case SendPushToken: body.Set("PushToken", cm_Main::UserToken()); break;
    case ReplaceChallenge: body.Set("chalenge", payload.AsInteger()); break;
    case GetSettings:
    case GetUserInfo:
    case GetTime:
    case GetAllLeaderboardsUser:
    case SeasonsGet: break;
  }
  return WriteJson(body);
}

}  // namespace zv
