/*
 * Gives the game one static entry to sign-in, player names, best times and leaderboards, and
 * passes the calls on to a ServerModule. It keeps no state of its own and moves callbacks along,
 * so when and whether they run is up to the module. Calls go through the ISocialModule interface:
 * what ServerModule doesn't override, such as the pop-ups and the name change, runs in the base
 * class.
 */
#include "backend/social/social_api.hpp"

#include "backend/social/server_module.hpp"
#include "engine/core/app.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {

ISocialModule& SocialApiMain::currentModule() {
  return state<ServerModule>();
}

bool SocialApiMain::Authenticated() {
  return currentModule().Authenticated();
}

ISocialModule::UniversalUser SocialApiMain::GetLocalUserInfo(bool fromCashe) {
  return currentModule().GetLocalUserInfo(fromCashe);
}

std::string SocialApiMain::GetLocalUserName(bool fromCashe) {
  return GetLocalUserInfo(fromCashe).userName;
}

// Changes only the name stored on the device. While signed in, `GetLocalUserName(false)` still
// gives the account's name.
void SocialApiMain::EditLocalUserName(const std::string& newName) {
  currentModule().EditUserName(newName);
}

void SocialApiMain::Activate(Done result) {
  Debugger::Log("<SocialApiMain> [Activate]");
  currentModule().Activate(std::move(result));
}

void SocialApiMain::Autorization(Done result) {
  currentModule().Authorization(std::move(result));
}

void SocialApiMain::DeAuthorization(Done result) {
  currentModule().DeAuthorization(std::move(result));
}

void SocialApiMain::ReportScore(const std::string& board, std::int64_t value, Done result) {
  currentModule().ReportScore(board, value, std::move(result));
}

void SocialApiMain::SendUnsentScores() {
  currentModule().SendUnsentScores();
}

// More than a read: the first call also makes the module ask for the server's times. The answer is
// what the device holds now, so a better time that arrives afterwards shows only in a later call.
std::optional<Score> SocialApiMain::GetLocalUserScore(const std::string& board) {
  return currentModule().GetLocalUserScore(board);
}

void SocialApiMain::GetLeaderboardValues(const std::string& board, LeaderboardTimeDeltaType deltaType,
                                         int page, SocialSystemDeleagte<Responser::lb_GetBoardClass> result) {
  currentModule().GetLeaderboardValues(board, deltaType, page, std::move(result));
}

void SocialApiMain::GetLocalUserEntry(const std::string& board,
                                      SocialSystemDeleagte<lb_LeaderboardUser> result) {
  currentModule().GetLocalUserEntry(board, std::move(result));
}

void SocialApiMain::ShowLeaderboard(const std::string& board) {
  currentModule().ShowLeaderboard(board);
}

void SocialApiMain::ShowAllLeaderboards() {
  currentModule().ShowAllLeaderboards();
}

}  // namespace zv
